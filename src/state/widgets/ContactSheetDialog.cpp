/*
 * Lets the user set up a contact sheet for one video and runs it as a ContactSheetJob while the
 * dialog stays open. Each field change goes through showShape, which asks contactSheetShape for
 * the sheet's size and shows either a summary or the error; Make Sheet is enabled only when the
 * shape is valid and nothing runs. The format box and the file name's extension follow each other,
 * formatChosen one way and fileEdited the other. makeSheet checks refusal, locks the fields
 * through setRunning and starts the job. Its progress and end come back to showProgress and
 * finishRun, after which Show in File Manager can reveal the written file.
 */
#include "state/widgets/ContactSheetDialog.h"

#include "media/FilePaths.h"
#include "state/FileRevealer.h"
#include "ui/PaneLabel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kf {

namespace {

// The command line's defaults, so that a sheet from the window and one from `sheet` agree.
constexpr int defaultColumns = 6;
constexpr int defaultRows = 8;
constexpr double defaultEverySeconds = 10;
constexpr int defaultWidth = 1920;
constexpr int defaultQualityPercent = 85;

QSpinBox* countBox(int minimum, int maximum, int value, const QString& name) {
    // The range is set before the value because QSpinBox clamps a value to the range in force when
    // it is set.
    auto* box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setAccessibleName(name);
    return box;
}

} // namespace

// Members are initialised in declaration order, and make_, reveal_ and close_ come from buttons_,
// so buttons_ must be declared before them.
ContactSheetDialog::ContactSheetDialog(Video video, const QString& folder,
                                       std::shared_ptr<FileRevealer> revealer,
                                       ContactSheetJob::Runner runner, QWidget* parent)
    : QDialog(parent), video_(std::move(video)), revealer_(std::move(revealer)),
      runner_(std::move(runner)), columns_(countBox(1, 100, defaultColumns, tr("Columns"))),
      spreadRows_(new QRadioButton(tr("Rows spread over the video:"))),
      rows_(countBox(1, 1000, defaultRows, tr("Rows"))),
      everyInterval_(new QRadioButton(tr("One thumbnail every"))),
      everySeconds_(new QDoubleSpinBox),
      width_(countBox(160, 16000, defaultWidth, tr("Sheet width"))), format_(new QComboBox),
      quality_(countBox(10, 100, defaultQualityPercent, tr("Quality"))), file_(new QLineEdit),
      chooseFile_(new QPushButton(tr("Choose…"))),
      summary_(new PaneLabel(QString(), PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      progress_(new QProgressBar), status_(new PaneLabel(QString(), PaneLabel::Style::caption)),
      buttons_(new QDialogButtonBox),
      make_(buttons_->addButton(tr("Make Sheet"), QDialogButtonBox::AcceptRole)),
      reveal_(buttons_->addButton(tr("Show in File Manager"), QDialogButtonBox::ActionRole)),
      close_(buttons_->addButton(QDialogButtonBox::Close)) {
    setObjectName(QStringLiteral("contactSheetDialog"));
    setWindowTitle(tr("Export Contact Sheet"));

    for (ExportFormat format : contactSheetFormats)
        format_->addItem(displayName(format), QVariant::fromValue(int(format)));
    format_->setAccessibleName(tr("Format"));
    quality_->setSuffix(QStringLiteral(" %"));
    width_->setSuffix(QStringLiteral(" px"));
    // The width steps by 160, which is also its minimum.
    width_->setSingleStep(160);
    file_->setAccessibleName(tr("Sheet file"));
    // The first file name comes from contactSheetFileIn for the given folder, the video and the
    // first listed format, joined into one native path.
    file_->setText(QDir::toNativeSeparators(fromFilesystemPath([&] {
        const ContactSheetFile named = contactSheetFileIn(
            toFilesystemPath(folder), toFilesystemPath(video_.path), chosenFormat());
        return named.folder / toFilesystemPath(named.stem + QLatin1Char('.') + named.extension);
    }())));
    summary_->setObjectName(QStringLiteral("contactSheetSummary"));
    summary_->setWordWrap(true);
    progress_->setTextVisible(false);
    progress_->hide();
    status_->setObjectName(QStringLiteral("contactSheetStatus"));
    status_->setWordWrap(true);
    // The line names a file the user may want to copy.
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Enter starts the sheet, and the reveal button must not take the default role when it
    // appears.
    make_->setDefault(true);
    reveal_->setAutoDefault(false);
    // Hidden until a run has written a file.
    reveal_->hide();

    auto* form = new QFormLayout;
    form->addRow(tr("Columns:"), columns_);
    form->addRow(tr("Thumbnails:"), buildSampling());
    form->addRow(tr("Sheet width:"), width_);
    form->addRow(tr("Format:"), format_);
    form->addRow(tr("Quality:"), quality_);
    form->addRow(tr("Save as:"), buildOutput());
    auto* column = new QVBoxLayout(this);
    column->addWidget(new PaneLabel(QFileInfo(video_.path).fileName(), PaneLabel::Style::header));
    column->addLayout(form);
    column->addWidget(summary_);
    column->addWidget(progress_);
    column->addWidget(status_);
    column->addStretch();
    column->addWidget(buttons_);
    setMinimumWidth(480);

    // Any field that changes the sheet's shape refreshes the summary.
    for (QSpinBox* box : {columns_, rows_, width_})
        connect(box, &QSpinBox::valueChanged, this, &ContactSheetDialog::showShape);
    connect(everySeconds_, &QDoubleSpinBox::valueChanged, this, &ContactSheetDialog::showShape);
    // One toggled connection covers both radio buttons: they share a parent, so they exclude each
    // other, and any switch toggles spreadRows_.
    connect(spreadRows_, &QRadioButton::toggled, this, &ContactSheetDialog::showShape);
    connect(format_, &QComboBox::currentIndexChanged, this, &ContactSheetDialog::formatChosen);
    connect(file_, &QLineEdit::textEdited, this, &ContactSheetDialog::fileEdited);
    connect(chooseFile_, &QPushButton::clicked, this, &ContactSheetDialog::chooseFile);
    connect(make_, &QPushButton::clicked, this, &ContactSheetDialog::makeSheet);
    connect(reveal_, &QPushButton::clicked, this, &ContactSheetDialog::reveal);
    connect(close_, &QPushButton::clicked, this, &ContactSheetDialog::reject);
    // Run once so the quality field, the file's extension and the summary start out in step with
    // the first format.
    formatChosen();
}

// The run stops before the widgets it reports to go.
ContactSheetDialog::~ContactSheetDialog() = default;

QWidget* ContactSheetDialog::buildSampling() {
    // From a tenth of a second to one day between thumbnails, in steps shown to one decimal.
    everySeconds_->setRange(0.1, 86400);
    everySeconds_->setDecimals(1);
    everySeconds_->setValue(defaultEverySeconds);
    everySeconds_->setSuffix(QStringLiteral(" s"));
    everySeconds_->setAccessibleName(tr("Seconds between thumbnails"));
    spreadRows_->setChecked(true);
    // Each field is in use only while its choice is.
    connect(spreadRows_, &QRadioButton::toggled, rows_, &QWidget::setEnabled);
    connect(everyInterval_, &QRadioButton::toggled, everySeconds_, &QWidget::setEnabled);
    // spreadRows_ was checked before these connections existed, so the interval field's disabled
    // state is set by hand.
    everySeconds_->setEnabled(false);

    auto* box = new QWidget;
    auto* grid = new QFormLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addRow(spreadRows_, rows_);
    grid->addRow(everyInterval_, everySeconds_);
    return box;
}

QWidget* ContactSheetDialog::buildOutput() {
    // Focusing this button does not make it the default, so Enter still means Make Sheet.
    chooseFile_->setAutoDefault(false);
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(file_, 1);
    row->addWidget(chooseFile_);
    return box;
}

ExportFormat ContactSheetDialog::chosenFormat() const {
    return ExportFormat(format_->currentData().toInt());
}

ContactSheetSampling ContactSheetDialog::sampling() const {
    // Columns are always set; exactly one of rows and everySeconds is set, according to the
    // checked choice.
    ContactSheetSampling sampling{.columns = columns_->value()};
    if (everyInterval_->isChecked())
        sampling.everySeconds = everySeconds_->value();
    else
        sampling.rows = rows_->value();
    return sampling;
}

// Quality goes from percent to a fraction (85 becomes 0.85); the file text is trimmed and given
// '/' separators before contactSheetFileNamed gets it with the chosen format.
ContactSheetRequest ContactSheetDialog::request() const {
    return {
        .video = toFilesystemPath(video_.path),
        .sampling = sampling(),
        .width = width_->value(),
        .format = chosenFormat(),
        .quality = quality_->value() / 100.0,
        .file = contactSheetFileNamed(
            toFilesystemPath(QDir::fromNativeSeparators(file_->text().trimmed())), chosenFormat())};
}

// Returns empty when the sheet can be made, otherwise a reason for the status line: first any
// shape error, then a missing file name (including a path ending in a separator), then a folder
// that does not exist.
QString ContactSheetDialog::refusal() const {
    try {
        contactSheetShape(video_.pictureEnd, video_.pictureSize, sampling(), width_->value(),
                          chosenFormat());
    } catch (const ContactSheetError& error) {
        return error.text();
    }
    const QString file = file_->text().trimmed();
    const QFileInfo info(QDir::fromNativeSeparators(file));
    if (file.isEmpty() || info.fileName().isEmpty())
        return tr("Choose the sheet's file.");
    if (!info.absoluteDir().exists())
        return tr("The folder “%1” does not exist; choose another.")
            .arg(QDir::toNativeSeparators(info.absolutePath()));
    return {};
}

void ContactSheetDialog::showShape() {
    // A valid shape still leaves Make Sheet disabled while a run is going; an invalid one shows
    // its error in the primary tone. E.g. 6 columns by 8 rows gives 48 thumbnails in 8 rows.
    try {
        const ContactSheetShape shape = contactSheetShape(
            video_.pictureEnd, video_.pictureSize, sampling(), width_->value(), chosenFormat());
        summary_->setTone(PaneLabel::Tone::secondary);
        summary_->setText(tr("%1 thumbnails in %2 rows: a sheet of %3 × %4 pixels.")
                              .arg(shape.thumbnails)
                              .arg(shape.rows)
                              .arg(shape.size.width())
                              .arg(shape.size.height()));
        make_->setEnabled(!running_);
    } catch (const ContactSheetError& error) {
        summary_->setTone(PaneLabel::Tone::primary);
        summary_->setText(error.text());
        make_->setEnabled(false);
    }
}

void ContactSheetDialog::formatChosen() {
    const ExportFormat format = chosenFormat();
    // Formats that are always lossless have no quality to set.
    quality_->setEnabled(!isAlwaysLossless(format) && !running_);
    // The file's extension follows the format when it names one.
    const QString text = file_->text();
    const QFileInfo info(text);
    // Only an extension that names a sheet format is replaced, by swapping the text after the last
    // dot; a name whose suffix names no format keeps its text.
    if (contactSheetFormatNamed(info.suffix()))
        file_->setText(text.left(text.size() - info.suffix().size()) + fileExtension(format));
    showShape();
}

void ContactSheetDialog::fileEdited() {
    // And the format follows an extension typed that names one.
    if (const auto format = contactSheetFormatNamed(QFileInfo(file_->text()).suffix());
        format && *format != chosenFormat()) {
        // Blocking the box's signals keeps formatChosen from rewriting the text being typed, so
        // quality and the summary are updated here instead.
        const QSignalBlocker quiet(format_);
        format_->setCurrentIndex(format_->findData(int(*format)));
        quality_->setEnabled(!isAlwaysLossless(*format));
        showShape();
    }
}

void ContactSheetDialog::chooseFile() {
    QFileDialog dialog(this, tr("Save Contact Sheet"),
                       QFileInfo(QDir::fromNativeSeparators(file_->text())).absoluteFilePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name already taken is not replaced: the sheet takes a free one beside it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(tr("Images (*.png *.jpg *.jpeg *.webp)"));
    // A cancel or an empty selection leaves the file as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    file_->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
    // Choosing a file takes the same path as typing one, so a chosen extension also picks the
    // format.
    fileEdited();
}

void ContactSheetDialog::makeSheet() {
    if (running_)
        return;
    // A refusal is shown in the status line and starts nothing.
    if (const QString why = refusal(); !why.isEmpty()) {
        status_->setText(why);
        return;
    }
    job_.reset();
    written_.clear();
    reveal_->hide();
    status_->setText(tr("Opening the video…"));
    // A range of 0 to 0 shows a busy bar until the first progress report gives a total.
    progress_->setRange(0, 0);
    progress_->show();
    setRunning(true);
    // request() is read after setRunning has locked the fields.
    job_ = std::make_unique<ContactSheetJob>(request(), runner_);
    connect(job_.get(), &ContactSheetJob::progressed, this, &ContactSheetDialog::showProgress);
    connect(job_.get(), &ContactSheetJob::finished, this, &ContactSheetDialog::finishRun);
}

void ContactSheetDialog::reject() {
    // While a run goes, Close (labelled Stop) and Escape cancel it instead of closing; the dialog
    // stays until finishRun clears running_.
    if (running_) {
        job_->cancel();
        status_->setText(tr("Stopping…"));
        return;
    }
    QDialog::reject();
}

void ContactSheetDialog::setRunning(bool running) {
    running_ = running;
    // Fields are locked during a run; afterwards rows and seconds also follow their radio choice,
    // and quality follows the format.
    for (QWidget* field : std::initializer_list<QWidget*>{columns_, spreadRows_, everyInterval_,
                                                          width_, format_, file_, chooseFile_})
        field->setEnabled(!running);
    rows_->setEnabled(!running && spreadRows_->isChecked());
    everySeconds_->setEnabled(!running && everyInterval_->isChecked());
    quality_->setEnabled(!running && !isAlwaysLossless(chosenFormat()));
    // The same button closes the dialog when idle and stops a run while one goes.
    close_->setText(running ? tr("Stop") : tr("Close"));
    showShape();
}

void ContactSheetDialog::showProgress(qint64 completed, qint64 total) {
    // The first report replaces the busy range with the real total.
    progress_->setRange(0, int(total));
    progress_->setValue(int(completed));
    status_->setText(tr("Making thumbnails… %1 of %2").arg(completed).arg(total));
}

void ContactSheetDialog::finishRun(const ContactSheetJobResult& result) {
    progress_->hide();
    // An empty written_ means there is nothing to reveal.
    written_ = result.written.value_or(QString());
    status_->setText(result.statusMessage);
    reveal_->setVisible(!written_.isEmpty());
    setRunning(false);
    Q_EMIT sheetEnded(result);
}

void ContactSheetDialog::reveal() {
    // Nothing can be shown without a written file and a revealer.
    if (written_.isEmpty() || !revealer_)
        return;
    // The fallback may run after the dialog is gone, so the QPointer is checked before status_ is
    // touched.
    revealer_->reveal({written_}, [this, self = QPointer(this)](const QString& folder) {
        if (self)
            status_->setText(
                tr("No file manager could show the sheet; it is in “%1”.").arg(folder));
    });
}

} // namespace kf
