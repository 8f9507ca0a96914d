#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace kf {

// Base of every error that reaches a person. The text is shown as it stands.
class Error : public std::exception {
public:
    explicit Error(QString text) : text_(std::move(text)), utf8_(text_.toUtf8()) {}
    const QString& text() const { return text_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString text_;
    QByteArray utf8_;
};

// Thrown when a task notices its stop request. Callers tell it apart from failures.
class CancelledError : public Error {
public:
    CancelledError() : Error(QStringLiteral("Cancelled")) {}
};

} // namespace kf
