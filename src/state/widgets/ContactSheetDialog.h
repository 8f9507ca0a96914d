#pragma once

#include "extraction/ContactSheetRun.h"
#include "state/ContactSheetJob.h"

#include <QDialog>
#include <QSize>
#include <memory>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kf {

class FileRevealer;
class PaneLabel;

// "Export Contact Sheet": the choices of the `sheet` command for one video (columns; rows spread
// over the video or one thumbnail every so many seconds; the sheet's width, format, quality and
// file), the size they come to, then the run with its progress and the line it ends with. An
// existing file is never replaced: the sheet then takes a free name, which the last line gives.
// Escape or Stop during the run stops it, and nothing is written.
class ContactSheetDialog : public QDialog {
    Q_OBJECT
public:
    struct Video {
        QString path;
        double pictureEnd = 0; // seconds
        QSize pictureSize;     // upright display size
    };

    // The sheet is first named after the video, in `folder`. `runner` makes the sheet (the
    // engine's unless a test says otherwise).
    ContactSheetDialog(Video video, const QString& folder, std::shared_ptr<FileRevealer> revealer,
                       ContactSheetJob::Runner runner = {}, QWidget* parent = nullptr);
    ~ContactSheetDialog() override;

    QSpinBox& columns() const { return *columns_; }
    QRadioButton& spreadRows() const { return *spreadRows_; }
    QSpinBox& rows() const { return *rows_; }
    QRadioButton& everyInterval() const { return *everyInterval_; }
    QDoubleSpinBox& everySeconds() const { return *everySeconds_; }
    QSpinBox& sheetWidth() const { return *width_; }
    QComboBox& format() const { return *format_; }
    QSpinBox& quality() const { return *quality_; }
    QLineEdit& file() const { return *file_; }
    PaneLabel& summary() const { return *summary_; }
    QProgressBar& progress() const { return *progress_; }
    PaneLabel& status() const { return *status_; }
    QPushButton& makeButton() const { return *make_; }
    QPushButton& revealButton() const { return *reveal_; }
    bool isRunning() const { return running_; }

    // The sheet the choices describe.
    ContactSheetRequest request() const;
    // Starts the run, unless the choices describe no sheet; the status line then says why.
    void makeSheet();
    // Stops a run; closes the dialog otherwise.
    void reject() override;

Q_SIGNALS:
    void sheetEnded(const kf::ContactSheetJobResult& result);

private:
    QWidget* buildSampling();
    QWidget* buildOutput();
    ExportFormat chosenFormat() const;
    ContactSheetSampling sampling() const;
    // Why no sheet can be made as chosen; empty when one can.
    QString refusal() const;
    void showShape();
    void formatChosen();
    void fileEdited();
    void chooseFile();
    void setRunning(bool running);
    void showProgress(qint64 completed, qint64 total);
    void finishRun(const ContactSheetJobResult& result);
    void reveal();

    const Video video_;
    const std::shared_ptr<FileRevealer> revealer_;
    const ContactSheetJob::Runner runner_;
    QSpinBox* columns_;
    QRadioButton* spreadRows_;
    QSpinBox* rows_;
    QRadioButton* everyInterval_;
    QDoubleSpinBox* everySeconds_;
    QSpinBox* width_;
    QComboBox* format_;
    QSpinBox* quality_;
    QLineEdit* file_;
    QPushButton* chooseFile_;
    PaneLabel* summary_;
    QProgressBar* progress_;
    PaneLabel* status_;
    QDialogButtonBox* buttons_;
    QPushButton* make_;
    QPushButton* reveal_;
    QPushButton* close_;
    QString written_;
    bool running_ = false;
    // The current or last run; a finished one is kept until the next starts, so that it is never
    // destroyed while it emits.
    std::unique_ptr<ContactSheetJob> job_;
};

} // namespace kf
