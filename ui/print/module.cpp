// The module's one exported function (print_module_entry in ui/widgets/print_service.h): a new
// platform print service, which the caller deletes.
#include "ui/print/printer_page.h"

extern "C" __attribute__((visibility("default"))) tg::ui::PrintService* tg_print_service() {
    return new tg::ui::DialogPrintService();
}
