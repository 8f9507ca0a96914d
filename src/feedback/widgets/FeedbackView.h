#pragma once

#include "feedback/FeedbackConfig.h"
#include "feedback/FeedbackDraft.h"
#include "feedback/FeedbackEnvironment.h"
#include "feedback/FeedbackPhase.h"

#include <QWidget>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace kf {

class ConsentBox;
class FeedbackError;
class ProSegmented;

// The feedback form: kind, title, description, optional name and address, the consent tick,
// and a footer that says what is missing, shows progress and the server's message on failure,
// then a thank-you view once sent. Without an endpoint (a build with no site) there is no board
// to list reports on and nowhere to send them: the form says so, asks for no consent, and offers
// to copy or save the report instead. The draft lives as long as the form; nothing is stored.
class FeedbackView : public QWidget {
    Q_OBJECT
public:
    FeedbackView(FeedbackConfig config, FeedbackEnvironment environment, QWidget* parent = nullptr);

    const FeedbackDraft& draft() const { return draft_; }
    const FeedbackPhase& phase() const { return phase_; }
    // The button Return presses: Send (Copy Report without an endpoint), or Done once sent.
    QPushButton* defaultButton() const;
    // Something typed that has not gone anywhere: closing the form would lose it.
    bool hasUnsentWords() const;

Q_SIGNALS:
    // Cancel or Done: whoever shows the form closes it.
    void closeRequested();

private:
    QWidget* buildHeader();
    QWidget* buildForm();
    QWidget* buildFooter();
    QWidget* buildThanks();
    QLineEdit* addField(QBoxLayout& layout, const QString& caption, const QString& placeholder,
                        const QString& name);

    ReportListing listing() const;
    void readDraft();
    void refresh();
    void setPhase(FeedbackPhase phase);
    void showStatus(const QString& text, const QColor& colour, const QString& symbol);
    // One whole sentence per kind, since a kind's name changes the words around it in other
    // languages.
    static QString sentMessage(FeedbackType type);
    void send();
    void copyReport();
    void saveReport();

    FeedbackConfig config_;
    FeedbackEnvironment environment_;
    FeedbackDraft draft_;
    FeedbackPhase phase_;
    QString notice_; // what Copy or Save just did; cleared by the next edit

    QStackedWidget* stack_ = nullptr;
    ProSegmented* type_ = nullptr;
    QLineEdit* title_ = nullptr;
    QPlainTextEdit* body_ = nullptr;
    QLineEdit* reporter_ = nullptr;
    QLineEdit* email_ = nullptr;
    QCheckBox* attachLog_ = nullptr;
    ConsentBox* consent_ = nullptr;
    QLabel* statusIcon_ = nullptr;
    QLabel* statusText_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* send_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* thanks_ = nullptr;
    QPushButton* done_ = nullptr;
};

} // namespace kf
