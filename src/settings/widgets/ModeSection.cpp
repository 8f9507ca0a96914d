#include "settings/widgets/ModeSection.h"

#include "state/ExtractionViewModel.h"
#include "ui/PaneLabel.h"
#include "ui/ProSegmented.h"

#include <QVBoxLayout>

namespace kf {

ModeSection::ModeSection(ExtractionViewModel& vm, QWidget* parent)
    : QWidget(parent),
      mode_(new ProSegmented({{QStringLiteral("Interval"), int(ExtractionTab::interval)},
                              {QStringLiteral("Manual"), int(ExtractionTab::manual)},
                              {QStringLiteral("Scenes"), int(ExtractionTab::scenes)}})) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(sectionHeader(QStringLiteral("Mode")), 0, Qt::AlignLeft);
    column->addWidget(mode_, 0, Qt::AlignLeft);

    mode_->setSelection(int(vm.tab()));
    connect(mode_, &ProSegmented::selectionChanged, &vm,
            [&vm](const QVariant& value) { vm.setTab(ExtractionTab(value.toInt())); });
    connect(&vm, &ExtractionViewModel::tabChanged, mode_,
            [this](ExtractionTab tab) { mode_->setSelection(int(tab)); });
}

} // namespace kf
