#include "cli/qt/outputs.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cerrno>

#include "cli/messages.h"
#include "cli/options.h"
#include "cli/qt/day_outputs.h"
#include "cli/qt/offscreen_gui.h"
#include "store/result_store.h"

namespace tg::cli {
namespace {

class Outputs : public QtOutputs {
  public:
    int print_saved_day(const std::string& path, std::ostream& out, std::ostream& err) override {
        // Only the texts are printed, so the day picture beside the record is not read.
        const store::LoadedDay day = store::load_day_record(QString::fromStdString(path));
        if (day.status == store::RecordStatus::missing) {
            err << program << ": no day record can be read at '" << path << "'\n";
            return exit_usage;
        }
        if (!print(out, err, cli::record_lines(day.texts))) return exit_failure;
        if (day.status == store::RecordStatus::damaged) {
            err << program << ": the day record '" << path
                << "' is damaged (not 45 lines of code page 932): what could be read was printed\n";
            return exit_failure;
        }
        return exit_ok;
    }

    std::string record_lines(const engine::DayRun& run, const day::DayRequest& request) override {
        return cli::record_lines(record_texts_for(run, request));
    }

    bool start_gui() override { return gui_.start(); }

    int write_day(const engine::DayRun& run, const day::ConfirmedDay& day, const std::string& picture_path,
                  bool save, std::ostream& err) override {
        int status = exit_ok;
        const QImage picture = day_picture(run);
        if (!picture_path.empty()) {
            // Whole or not at all, as the store writes: a file that was there stays when the new one
            // cannot be written in full.
            QByteArray bitmap;
            errno = 0;
            if (!store::encode_day_picture(picture, bitmap) ||
                !store::replace_file(QString::fromStdString(picture_path), bitmap)) {
                err << program << ": the picture could not be written to '" << picture_path << "'"
                    << reason_of(errno) << "\n";
                status = exit_failure;
            }
        }
        if (save) {
            const store::SaveResult saved =
                store::save_day_result(picture, record_texts_for(run, day.request), day.location);
            if (!saved.saved) {
                const QString& message = saved.message.isEmpty() ? store::save_failed_message : saved.message;
                err << program << ": " << message.toStdString() << "\n";
                status = exit_failure;
            } else if (!saved.message.isEmpty()) {
                err << program << ": " << saved.message.toStdString() << "\n";  // saved, unconfirmed
            }
        }
        return status;
    }

  private:
    OffscreenGui gui_;
};

}  // namespace

std::unique_ptr<QtOutputs> make_qt_outputs() {
    return std::make_unique<Outputs>();
}

}  // namespace tg::cli
