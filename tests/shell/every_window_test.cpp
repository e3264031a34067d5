#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "foundation/common/vat.h"
#include "maintenance/ui/maintenance_page.h"
#include "shell/shell_test.h"
#include "shell/startup/startup.h"
#include "statistics/ui/kpi_card_view.h"
#include "trips/routing/route_cache.h"
#include "ui/grid/grid_view.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextLayout>

#include <set>
#include <typeinfo>

namespace karvon {
namespace {

using namespace test;

/// Buttons and labels that do not wrap show their whole texts. A label that gives up its width to the layout must
/// still be as wide as its text, or it cuts it.
void ExpectNothingCutOff(const QWidget& window) {
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(control);
        const bool holdsText = qobject_cast<const QAbstractButton*>(control) || (label && !label->wordWrap());
        const QString text = control->property("text").toString();
        const bool shortensItself = !label && control->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored;
        if (holdsText && control->isVisible() && !text.isEmpty() && !shortensItself) {
            EXPECT_GE(control->width(), control->minimumSizeHint().width()) << window.windowTitle() << ": " << text;
        }
    }
}

/// A label that wraps has the height for all its lines.
void ExpectWrappedTextsWhole(const QWidget& window) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->wordWrap() || !label->isVisible() || label->text().isEmpty() ||
            label->textFormat() != Qt::PlainText)
            continue;
        const QRect room = label->contentsRect();
        const QRect needed = label->fontMetrics().boundingRect(room, Qt::TextWordWrap, label->text());
        EXPECT_LE(needed.height(), room.height())
            << window.windowTitle() << ": " << label->text() << " in " << room.width() << " wide";
    }
}

/// A date field shows the widest date whole, whichever of the languages' formats it is shown in: two figures, two
/// more and four, with the separators of those formats.
void ExpectWholeDates(const QWidget& window) {
    for (const QDateEdit* field : window.findChildren<QDateEdit*>()) {
        const auto* edit = field->findChild<QLineEdit*>();
        if (!field->isVisible() || !edit)
            continue;
        const QFontMetrics metrics = edit->fontMetrics();
        // A line edit keeps two pixels free on each side, and one for the cursor.
        const int room = edit->contentsRect().width() - 5;
        for (const QString widest : {"00.00.0000", "00/00/0000", "0000-00-00"}) {
            int width = 0;
            for (const QChar character : widest) {
                int advance = metrics.horizontalAdvance(character);
                for (char16_t digit = u'0'; character == u'0' && digit <= u'9'; ++digit)
                    advance = std::max(advance, metrics.horizontalAdvance(QChar(digit)));
                width += advance;
            }
            EXPECT_GE(room, width) << window.windowTitle() << ": " << field->objectName() << " for " << widest;
        }
    }
}

/// A text as it wraps on screen: in its font and within its width.
struct WrappingText {
    QString text;
    QFont font;
    int width = 0;
};

/// The wrapping texts in sight: plain labels that wrap and the titles and notes of the statistics cards.
std::vector<WrappingText> WrappingTexts(const QWidget& window) {
    std::vector<WrappingText> texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->wordWrap() || !label->isVisible() || label->textFormat() != Qt::PlainText)
            continue;
        // A label writes within its contents less its margin, and less its indent on the side that it aligns to.
        int indent = label->indent();
        if (indent < 0)
            indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(u'x') / 2 : 0;
        const bool indented = label->alignment() & (Qt::AlignLeft | Qt::AlignRight);
        const int width = label->contentsRect().width() - 2 * label->margin() - (indented ? indent : 0);
        texts.push_back({label->text(), label->font(), width});
    }
    // A card is a widget without a class of its own for Qt.
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const auto* card = dynamic_cast<const stats::KpiCardView*>(control);
        if (!card || !card->isVisible())
            continue;
        // The figure itself is set smaller rather than wrapped.
        texts.push_back({card->card().value, card->font(), QWIDGETSIZE_MAX});
        for (const stats::KpiCardView::WrappedText& wrapped : card->wrappedTexts(card->width()))
            texts.push_back({wrapped.text, wrapped.font, wrapped.width});
    }
    return texts;
}

/// The lines of a text that wraps, as a painter or a label breaks it.
QStringList WrappedLines(const WrappingText& wrapping) {
    QTextLayout layout(QString(wrapping.text).replace(u'\n', QChar::LineSeparator), wrapping.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, wrapping.width));
        lines << wrapping.text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

/// A number with its unit or per cent sign, as "6,50 l/100 km", "12,40 Kč/km", "80 km/h" or "1 200 Kč/měs.".
QRegularExpression FigureWithItsUnit() {
    QStringList units{ConsumptionUnitLabel(), "%",         "min",           "h", DistanceUnit(), VolumeUnit(),
                      KilometreUnit(),        LitreUnit(), CurrencySymbol()};
    units.removeAll(QString());
    for (QString& unit : units)
        unit = QRegularExpression::escape(unit).replace("\\ ", "[ \u00A0]").replace("\\/", "\u2060?/\u2060?");
    const QString figure = "\\d(?:[\\d.,]|[\u00A0\u202F](?=\\d{3}))*";
    const QString per = "(?:\u2060?/\u2060?\\p{L}+\\.?)?";
    return QRegularExpression(figure + "[ \u00A0]?(?:" + units.join('|') + ")" + per + "(?![\\p{L}\\d])");
}

/// A text that wraps never parts a number from its unit or its per cent sign: a no-break space stands between them,
/// and no line ends within the unit, not even at its slash. Every window's wrapping texts are looked at: the strips,
/// the cards and metrics, the steps of a wizard, the notes of the tax pack and the findings of the logbook check.
void ExpectFiguresWhole(const QWidget& window, const QString& name) {
    static const QRegularExpression figure = FigureWithItsUnit();
    for (const WrappingText& wrapping : WrappingTexts(window)) {
        const QString& text = wrapping.text;
        for (const QRegularExpressionMatch& match : figure.globalMatch(text)) {
            EXPECT_FALSE(match.captured().contains(u' '))
                << name.toStdString() << ": \"" << match.captured().toStdString() << "\" in " << text.toStdString();
        }
        if (wrapping.width >= QWIDGETSIZE_MAX)
            continue;
        const QStringList lines = WrappedLines(wrapping);
        for (qsizetype start = 0; const QString& line : lines.sliced(0, lines.size() - 1)) {
            start += line.size();
            for (const QRegularExpressionMatch& match : figure.globalMatch(text)) {
                EXPECT_FALSE(match.capturedStart() < start && start < match.capturedEnd())
                    << name.toStdString() << ": a line ends within \"" << match.captured().toStdString() << "\" in "
                    << wrapping.width << " wide: \"" << lines.join("\" / \"").toStdString() << '"';
            }
        }
    }
}

QString Describe(const QRect& rect) {
    return QString("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

/// Content that scrolls may lie outside the window; what can be reached only by scrolling is reached.
bool Scrolls(const QWidget& control, const QWidget& window) {
    for (const QWidget* above = control.parentWidget(); above && above != &window; above = above->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(above))
            return true;
    }
    return false;
}

/// The window opens within the screen's free area, and every button and the status strip that do not scroll show.
void ExpectWithinScreen(const QWidget& window, const QString& name) {
    const QRect area = window.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << name.toStdString() << ": " << Describe(window.frameGeometry()) << " on " << Describe(area);
    const QRect shown = window.geometry();
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const bool watched = qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QStatusBar*>(control);
        if (!watched || !control->isVisibleTo(&window) || Scrolls(*control, window))
            continue;
        const QRect place(control->mapTo(&window, QPoint()) + shown.topLeft(), control->size());
        EXPECT_TRUE(shown.contains(place) && area.contains(place))
            << name.toStdString() << ": " << control->objectName().toStdString() << " at " << Describe(place) << " in "
            << Describe(shown) << " on " << Describe(area);
    }
}

/// A window's commands show without scrolling: a button within content that scrolls lies whole within the part of it
/// that is shown. A button of a group acts on that group and scrolls with it.
void ExpectCommandsInSight(const QWidget& window, const QString& name) {
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window))
            continue;
        const QRect place(button->mapTo(&window, QPoint()), button->size());
        for (const QWidget* above = button->parentWidget(); above && above != &window; above = above->parentWidget()) {
            if (qobject_cast<const QGroupBox*>(above))
                break;
            const auto* scroll = qobject_cast<const QScrollArea*>(above);
            if (!scroll)
                continue;
            const QRect shown(scroll->viewport()->mapTo(&window, QPoint()), scroll->viewport()->size());
            EXPECT_TRUE(shown.contains(place)) << name.toStdString() << ": " << button->objectName().toStdString()
                                               << " \"" << button->text().toStdString() << "\" at " << Describe(place)
                                               << " beyond the shown " << Describe(shown);
        }
    }
}

/// A window whose content scrolls down opens as tall as the screen lets it.
void ExpectScrollingOnlyWithoutRoom(const QWidget& window, const QString& name) {
    const QRect area = window.screen()->availableGeometry();
    for (const QScrollArea* scroll : window.findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly)) {
        if (!scroll->isVisibleTo(&window) || !scroll->verticalScrollBar()->isVisible())
            continue;
        // What the window system adds above and below is never as much as this.
        constexpr int Decoration = 60;
        EXPECT_GE(window.frameGeometry().height() + Decoration, area.height())
            << name.toStdString() << ": content " << scroll->widget()->minimumSizeHint().height() << " tall in "
            << Describe(window.frameGeometry()) << " on " << Describe(area);
    }
}

/// Content scrolls as one. Controls that scroll on their own in a small box, or within content that scrolls itself,
/// take a second bar to reach. Part of a window may scroll by itself where it takes the greater part of the window's
/// height, as a column beside others or a page's sections above its own button. Grids, lists, texts and charts scroll
/// their own rows.
void ExpectNoScrollingWithinScrolling(const QWidget& window, const QString& name) {
    for (const QScrollArea* inner : window.findChildren<QScrollArea*>()) {
        if (!inner->isVisibleTo(&window) || !inner->widget() || !inner->widget()->layout() ||
            !inner->verticalScrollBar()->isVisibleTo(inner))
            continue;
        for (const QWidget* above = inner->parentWidget(); above && above != &window; above = above->parentWidget()) {
            const auto* outer = qobject_cast<const QScrollArea*>(above);
            if (!outer)
                continue;
            const bool outerScrolls = outer->verticalScrollBar()->isVisibleTo(outer);
            EXPECT_TRUE(!outerScrolls && 2 * inner->viewport()->height() >= outer->viewport()->height())
                << name.toStdString() << ": " << inner->objectName().toStdString() << " scrolls "
                << inner->widget()->minimumSizeHint().height() << " in " << inner->viewport()->height()
                << " within content " << outer->widget()->height() << " tall in " << outer->viewport()->height()
                << (outerScrolls ? ", which scrolls too" : "");
        }
    }
}

/// Content is read from top to bottom: a window may scroll down, never across. A grid may scroll its own columns.
void ExpectNoScrollingAcross(const QWidget& window, const QString& name) {
    for (const QScrollArea* area : window.findChildren<QScrollArea*>()) {
        if (!area->isVisibleTo(&window) || !area->widget())
            continue;
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible())
            << name.toStdString() << ": " << area->widget()->minimumSizeHint().width() << " wide in "
            << area->viewport()->width();
    }
}

/// A control that keeps its room while hidden, so that showing it moves nothing, keeps it beside controls that show:
/// alone in its line, the room would be an empty band across the window. The reconstruction keeps the band of its
/// status below the steps, so that the steps do not jump as it comes and goes.
void ExpectNoEmptyBands(const QWidget& window, const QString& name) {
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const QWidget* parent = control->parentWidget();
        if (!control->sizePolicy().retainSizeWhenHidden() || control->isVisibleTo(&window) || !parent ||
            !parent->isVisibleTo(&window) || control->height() == 0 || control->objectName() == "lblFooterInfo")
            continue;
        const QRect band = control->geometry();
        const bool beside =
            std::ranges::any_of(parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), [&](const QWidget* other) {
                return other != control && other->isVisibleTo(&window) && other->y() < band.bottom() &&
                       band.y() < other->geometry().bottom();
            });
        EXPECT_TRUE(beside) << name.toStdString() << ": " << control->objectName().toStdString()
                            << " keeps an empty band " << Describe(band);
    }
}

void SelectFirstRows(const QWidget& window) {
    for (GridView* grid : window.findChildren<GridView*>())
        grid->setCurrentIndex(grid->model()->index(0, 0));
}

/// Looks at every dialog that opens, at its tabs and at the editors behind its buttons, and cancels everything.
class Visitor : public ScriptedUser {
public:
    int ask(QWidget*, const Message& message) override {
        messages.push_back(message);
        return message.escapeButton >= 0 ? message.escapeButton
                                         : std::max(0, static_cast<int>(message.buttons.size()) - 1);
    }

    QString choose(QWidget*, const FileChoice&) override { return {}; }

    int run(QDialog& dialog) override {
        ++dialogs;
        kinds.insert(typeid(dialog).name());
        Show(dialog);
        look(dialog, dialog.windowTitle());
        openInner(dialog);
        for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
            // A window may open on the tab it was left on, so each is looked at, the first one too.
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (tab == tabs->currentIndex())
                    continue;
                tabs->setCurrentIndex(tab);
                look(dialog, dialog.windowTitle() + ' ' + tabs->tabText(tab));
                openInner(dialog);
            }
            // The buttons below act on the first tab.
            tabs->setCurrentIndex(0);
        }
        // The settings choose their pages from a list rather than from tabs.
        if (auto* pages = dialog.findChild<QListWidget*>("lbNastaveni")) {
            for (int page = 1; page < pages->count(); ++page) {
                pages->setCurrentRow(page);
                look(dialog, dialog.windowTitle() + ' ' + pages->item(page)->text());
            }
        }
        // The column mapping of an import opens in the window itself.
        if (auto* mapping = dialog.findChild<QAbstractButton*>("btnMapovani")) {
            mapping->click();
            look(dialog, dialog.windowTitle() + " mapping");
        }
        SelectFirstRows(dialog);
        for (const char* name : {"btPridat", "btUpravit", "btImport", "btFiltr"}) {
            if (auto* button = dialog.findChild<QAbstractButton*>(name); button && button->isVisible())
                button->click();
        }
        visitSteps(dialog);
        dialog.reject();
        return QDialog::Rejected;
    }

    /// Opens the windows that the fields and buttons in sight open: pickers, the parts of an allowance, the days a
    /// reconstruction leaves out, a preview.
    static void openInner(QWidget& window) {
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            static const std::set<QString> openers{"btnBezplatnaJidla", "btnVedlejsiVydaje", "btPridatSkupiny",
                                                   "btnBlokovanaObdobi"};
            const QString name = button->objectName();
            if ((openers.contains(name) || name.endsWith("Vybrat")) && button->isVisible() && button->isEnabled())
                button->click();
        }
        if (auto* preview = window.findChild<QLabel*>("lblDiagNahled"); preview && preview->isVisible())
            emit preview->linkActivated({});
    }

    /// Leads a wizard on step by step, and opens the editors of each step on the first row that they take.
    void visitSteps(QDialog& wizard) {
        auto* steps = wizard.findChild<QStackedWidget*>("pcWizard");
        auto* next = wizard.findChild<QAbstractButton*>("btnDalsi");
        while (steps && next && next->isVisible() && next->isEnabled()) {
            const int step = steps->currentIndex();
            next->click();
            if (steps->currentIndex() == step)
                break;
            look(wizard, wizard.windowTitle() + QString(" step %1").arg(steps->currentIndex() + 1));
            for (const char* name : {"btnUpravitKotvu", "btnPridatTrasu", "btnVybratFirmy", "btnUpravitJizdu"}) {
                auto* button = wizard.findChild<QAbstractButton*>(name);
                if (!button || !button->isVisibleTo(&wizard))
                    continue;
                for (GridView* grid : steps->currentWidget()->findChildren<GridView*>()) {
                    for (int row = 0; row < grid->model()->rowCount() && !button->isEnabled(); ++row)
                        grid->setCurrentIndex(grid->model()->index(row, 0));
                }
                if (button->isEnabled())
                    button->click();
            }
        }
    }

    void look(QWidget& window, const QString& name) const {
        Settle();
        ExpectNothingCutOff(window);
        ExpectWrappedTextsWhole(window);
        ExpectWholeDates(window);
        ExpectFiguresWhole(window, name);
        ExpectWithinScreen(window, name);
        ExpectCommandsInSight(window, name);
        ExpectScrollingOnlyWithoutRoom(window, name);
        ExpectNoScrollingAcross(window, name);
        ExpectNoScrollingWithinScrolling(window, name);
        ExpectNoEmptyBands(window, name);
        Snapshot(window, prefix + name);
    }

    QString prefix;
    int dialogs = 0;
    /// The types of the dialogs that opened.
    std::set<std::string> kinds;

    [[nodiscard]] bool opened(const char* type) const {
        return std::ranges::any_of(kinds, [=](const std::string& kind) { return kind.find(type) != kind.npos; });
    }
};

class EveryWindow : public ShellTest, public testing::WithParamInterface<const char*> {
protected:
    EveryWindow() {
        settings::Language.set(GetParam());
        SetCurrentLanguage(GetParam());
        db_.close();
        QFile::remove(db_.path());
        CopyNewDatabase(db_.path());
        db_.open();
    }

    void visitEverything(const QString& data) {
        visitor_.prefix = QString("%1 %2 ").arg(GetParam(), data);
        start();
        for (const CommandInfo& command : CommandTable()) {
            EXPECT_TRUE(window_->commands().isBound(command.id)) << command.name;
            if (command.id != Command::Exit && isEnabled(command.id))
                window_->commands().run(command.id);
        }
        using enum Command;
        // Offered only while Shift and Ctrl are held.
        window_->commands().run(Diagnostics);
        window_->commands().run(ResetToolBars);
        for (const PageId page :
             {PageId::Dashboard, PageId::Refuelling, PageId::Logbook, PageId::Maintenance, PageId::Expenses}) {
            window_->showPage(page);
            if (page == PageId::Logbook)
                SelectTripWithAnomaly();
            // The maintenance page has an editor of its own for each of its lists.
            std::vector<MaintenanceMode> lists{{}};
            if (page == PageId::Maintenance)
                lists.assign(MaintenanceModes.begin(), MaintenanceModes.end());
            for (const MaintenanceMode list : lists) {
                if (page == PageId::Maintenance)
                    static_cast<TfraUdrzba*>(window_->page(page))->setMode(list);
                const QString name = QString("page %1").arg(static_cast<int>(page));
                visitor_.look(*window_,
                              lists.size() > 1 ? name + QString(" list %1").arg(static_cast<int>(list)) : name);
                visitPageCommands(page);
            }
        }
    }

    void visitPageCommands(PageId page) {
        using enum Command;
        for (const Command command :
             {NewRecord, EditRecord, BulkEdit, DeleteRecord, Filter, ExportCsv, ExportHtml, ExportXlsx, Print}) {
            SelectFirstRows(*window_->page(page));
            window_->commands().run(command);
        }
    }

    /// The status strip then tells what is wrong with it.
    void SelectTripWithAnomaly() {
        for (GridView* grid : window_->page(PageId::Logbook)->findChildren<GridView*>()) {
            const QAbstractItemModel& rows = *grid->model();
            for (int row = 0; row < rows.rowCount(); ++row) {
                if (rows.index(row, 0).data(Qt::ToolTipRole).toString().contains("Bratislava"))
                    grid->setCurrentIndex(rows.index(row, 0));
            }
        }
    }

    Visitor visitor_;
};

TEST_P(EveryWindow, OpensOnAnEmptyDatabase) {
    visitEverything("empty");
    EXPECT_GE(visitor_.dialogs, 25);
}

TEST_P(EveryWindow, OpensOnAFilledDatabase) {
    addRecordsOfEveryKind();
    // The last trip begins in another place than where the one before it ended.
    const int car = scalar<int>("SELECT MIN(id) FROM auta");
    const int odometer = scalar<int>("SELECT MAX(tachometr_cil) FROM jizdy");
    addTrip(car, Today(), odometer, odometer + 330, {{"odkud", "Bratislava"}, {"kam", "Banská Bystrica"}});
    // Two vehicles with something due are chosen from.
    const int other = addVehicle("Škoda Superb");
    addRow("udrzba", {{"aid", other}, {"datum", Today()}, {"popis", "STK"}, {"tachometr", 1000}, {"hlidat", 2}});
    // A distance known offline lets the reconstruction propose trips.
    db::Write(db_, WriteRouteCache, "praha", "brno", Route{100, 80});
    visitEverything("filled");
    EXPECT_GE(visitor_.dialogs, 50);
    for (const char* window : {"TfmVyberRidice", "TfmVyberZakaznika", "TfmVyberSkupinyRO", "IncidentalsDialog",
                               "AnchorDialog", "RouteDialog", "ProposedTripDialog", "BlockedPeriodsDialog",
                               "CompanyPickerDialog", "TfmDiag", "DiagnosticsPreview", "DueVehicleDialog"})
        EXPECT_TRUE(visitor_.opened(window)) << window << " among " << testing::PrintToString(visitor_.kinds);
    // Meals are entered by kind only where the Slovak rates apply.
    EXPECT_EQ(visitor_.opened("FreeMealsDialog"), CurrentJurisdiction() == Jurisdiction::SK);
}

TEST_P(EveryWindow, StartsOnAFreshDataFolder) {
    EnsureFolder(path("fresh"));
    db::Connection started;
    EXPECT_FALSE(StartUp(path("fresh"), started)) << "every choice was cancelled";
    EXPECT_TRUE(visitor_.opened("TfmVyberJazyk"));
    EXPECT_TRUE(visitor_.opened("TfmNeniDB"));
}

// The largest windows keep their commands out of the content that scrolls.
TEST_P(EveryWindow, LargeWindowsKeepTheirCommandsInSight) {
    addRecordsOfEveryKind();
    visitor_.prefix = QString("%1 large ").arg(GetParam());
    start();
    for (const Command command : {Command::ReconstructionWizard, Command::TaxPack})
        window_->commands().run(command);
    EXPECT_TRUE(visitor_.opened("TfmLogbookReconstruction"));
    EXPECT_TRUE(visitor_.opened("TfmTaxExport"));
}

// A screen too narrow for the tax pack's halves side by side puts its choices above the vehicles.
TEST_P(EveryWindow, StacksTheTaxPackOnANarrowScreen) {
    if (QGuiApplication::primaryScreen()->availableGeometry().width() >= 800)
        GTEST_SKIP() << "the screen has room for the halves side by side";
    addRecordsOfEveryKind();
    visitor_.prefix = QString("%1 narrow ").arg(GetParam());
    start();
    window_->commands().run(Command::TaxPack);
    EXPECT_TRUE(visitor_.opened("TfmTaxExport"));
}

INSTANTIATE_TEST_SUITE_P(Shell, EveryWindow, testing::Values("english", "czech", "slovak"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace karvon
