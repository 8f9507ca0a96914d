#pragma once

#include "media/Error.h"

namespace kf {

// Why the help manifest could not be loaded. Both kinds carry the manifest name as it was asked
// for; an unreadable manifest also carries the reader's or decoder's own description.
class HelpContentError : public Error {
public:
    enum class Kind { manifestNotFound, manifestUnreadable };

    static HelpContentError manifestNotFound(const QString& name) {
        return HelpContentError(
            Kind::manifestNotFound, name, {},
            QStringLiteral("Help manifest '%1' was not found in the bundle.").arg(name));
    }
    static HelpContentError manifestUnreadable(const QString& name, const QString& underlying) {
        return HelpContentError(Kind::manifestUnreadable, name, underlying,
                                QStringLiteral("Help manifest '") + name +
                                    QStringLiteral("' could not be read: ") + underlying);
    }

    Kind kind() const { return kind_; }
    const QString& manifestName() const { return name_; }
    const QString& underlying() const { return underlying_; }

private:
    HelpContentError(Kind kind, QString name, QString underlying, QString text)
        : Error(std::move(text)), kind_(kind), name_(std::move(name)),
          underlying_(std::move(underlying)) {}

    Kind kind_;
    QString name_;
    QString underlying_;
};

} // namespace kf
