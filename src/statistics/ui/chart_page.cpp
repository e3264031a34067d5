/*
 * Gives a chart page its export actions and leaves the placing of the view and buttons to the
 * derived class. Both actions take their picture from ChartView::image(), so the result has paper
 * colours whatever the palette.
 */
#include "statistics/ui/chart_page.h"

#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "report/export_file.h"
#include "statistics/exports.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>

namespace karvon::stats {

ChartPage::ChartPage(const TStatVysledek& result, const Names& names)
    : result_(result), view_(Make<ChartView>(names.chart)),
      copy_(MakeButton(names.copyButton, lng::Dialogs("statCopyChart", "Kopírovat graf"), icons::Copy)),
      save_(MakeButton(names.saveButton, lng::Dialogs("statSaveChartPNG", "Uložit PNG"), icons::Save)) {
    connect(copy_, &QPushButton::clicked, this, &ChartPage::copyChart);
    // The handler keeps its own copy of the names, since the reference may end with the
    // constructor. The copy holds pointers only, so the strings must live on, as literals do.
    connect(save_, &QPushButton::clicked, this, [this, names] { saveChartPng(names.inFileName); });
}

void ChartPage::copyChart() {
    QGuiApplication::clipboard()->setImage(view_->image());
    emit chartCopied();
}

void ChartPage::saveChartPng(const QString& namePart) {
    RunGuarded(window(), lng::Dialogs("CantCreateFile"), [&] {
        EnsureFolder(ExportDir());
        const QString path =
            ChooseFileToSave(window(), save_->text(), {FileFilter("PNG", "*.png")}, PngPath(result_, namePart));
        if (path.isEmpty())
            return;
        report::SaveExportFile(path, PngContent(view_->image()));
        // absolutePath() leaves off the file name, so this opens the folder.
        OpenFile(window(), QFileInfo(path).absolutePath());
    });
}

} // namespace karvon::stats
