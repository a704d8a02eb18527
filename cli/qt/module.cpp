// The entry of the module libtidegravity-cli-qt.so: the one symbol it exports.
#include "cli/qt/outputs.h"

extern "C" __attribute__((visibility("default"))) tg::cli::QtOutputs* tg_cli_qt_outputs() {
    return tg::cli::make_qt_outputs().release();
}
