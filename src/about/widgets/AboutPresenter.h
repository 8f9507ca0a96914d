#pragma once

#include "about/CitizenshipConfig.h"
#include "ui/SingleWindow.h"

#include <QObject>

class QWidget;

namespace kf {

class AboutDialog;

// Keeps at most one About window: asking again brings the open one to the front.
class AboutPresenter : public QObject {
    Q_OBJECT
public:
    explicit AboutPresenter(CitizenshipConfig config, QObject* parent = nullptr);
    ~AboutPresenter() override;

    void present(QWidget* window);
    AboutDialog* dialog() const;

private:
    CitizenshipConfig config_;
    SingleWindow<AboutDialog> dialog_;
};

} // namespace kf
