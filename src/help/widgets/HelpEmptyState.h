#pragma once

#include <QWidget>

class QLabel;

namespace kf {

// A centred placeholder: an icon, a title and one line of explanation, in the pane's colours.
class HelpEmptyState : public QWidget {
    Q_OBJECT
public:
    // `iconNames` are desktop-theme names tried in order.
    HelpEmptyState(const QStringList& iconNames, const QString& title, const QString& text,
                   QWidget* parent = nullptr);

    QString title() const;
    QString text() const;
    void setTitle(const QString& title);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyPalette();

    QStringList iconNames_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* text_;
};

} // namespace kf
