/*
 * Builds the settings page for language, export charset, units and currency, with buttons that
 * open the code lists. The constructor fills the controls from the current settings, and the add
 * functions lay them out and connect them. Picking a language changes only what the page shows
 * until it is saved, while picking a consumption unit takes effect at once and is announced by a
 * signal. On save the units go first, because the price caption is built from the volume unit;
 * currency and language follow.
 */
#include "shell/settings/localisation_page.h"

#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "foundation/common/urls.h"
#include "shell/startup/language.h"
#include "ui/controls.h"
#include "ui/fields/text_fields.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace karvon {
namespace {

constexpr int UnitLength = 3;
constexpr int CharsetLength = 10;

SuggestionCombo* MakeSuggestions(const QString& name, int limit, const QStringList& suggestions, const QString& value) {
    auto* combo = new SuggestionCombo(name, limit);
    combo->setSuggestions(suggestions);
    combo->setValue(value);
    return combo;
}

// Reads the volume unit on each call, so a label that shows this text has to be set again after
// the unit changes. With "l" in force, the word for price is followed by "/l - ".
QString DecimalsCaption() {
    return lng::Other("Price").text() + '/' + VolumeUnit() + " - " + lng::Settings("DecimalPlaces");
}

// An empty text gives an empty string instead of a link without a caption, and DescribeLanguage
// relies on that to leave the line out.
QString Link(const QString& address, const QString& text) {
    return text.isEmpty() ? text : "<a href=\"" + address.toHtmlEscaped() + "\">" + text.toHtmlEscaped() + "</a>";
}

/// What a language file says about itself, as rich text.
QString DescribeLanguage(const IniFile& file) {
    // The label shows rich text, so the file's own words are escaped to keep a "<" in them from
    // being read as markup. A key that is absent shows as "-".
    const auto line = [&](const QString& caption, const char* section, const char* key) {
        return (WithColon(caption) + ' ' + file.value(section, key).value_or("-")).toHtmlEscaped();
    };
    const QString web = file.value("Author", "Web").value_or("");
    const QString mail = file.value("Author", "Email").value_or("");
    QStringList lines{line(lng::Settings("Name"), "Translation", "Description"),
                      line(lng::Settings("Author"), "Author", "Name"),
                      Link(IsWebUrl(web) ? web : "https://" + web, web),
                      Link("mailto:" + mail, mail),
                      line(lng::Settings("Date"), "Translation", "Date"),
                      line(lng::Settings("ProgVersion"), "Translation", "ProgVersion")};
    // An empty string equals a null QString, so this drops the links that have no address. The
    // captioned lines stay, as they hold at least the caption.
    lines.removeAll(QString());
    return lines.join("<br>");
}

// UTF8 stands in only for an absent key. The result fills the charset field when a language is
// picked and tells saveLanguage whether the charset needs a setting of its own.
QString CharsetOf(const QString& language) {
    return LanguageFile(language).value("Translation", "Charset").value_or("UTF8").trimmed();
}

} // namespace

// The add functions expect the controls to exist already, hence the long initialiser list. Only
// decimalsLabel_ is still null here; addCurrency sets it, and save depends on it.
LocalisationSettings::LocalisationSettings()
    : SettingsPage(lng::Settings("Localization")), languages_(MakeLanguageList()), about_(Make<QLabel>("lblJazyk")),
      picture_(MakeLabel()), charset_(MakeSuggestions("cboKodovani", CharsetLength, {"UTF8"}, ExportCharset())),
      unit_(Make<QComboBox>("cboJednotkaSpotreby")),
      distance_(MakeSuggestions("cboDelka", UnitLength, {"km", "mi"}, DistanceUnit())),
      volume_(MakeSuggestions("cboObjem", UnitLength, {"l", "gal"}, VolumeUnit())),
      currency_(MakeSuggestions("cboMena", UnitLength, {"Kč", "Sk", "€", "$"}, settings::Currency.get())),
      systemCurrency_(Make<QCheckBox>("cbMenaZeSystemu", lng::Other("FromSystem"))),
      decimals_(Make<QComboBox>("cboDesMistaCenaL")) {
    addLanguages(addSection(lng::Settings("Language")));
    QFormLayout* form = addSection(lng::Settings("UnitsAndCurrency"));
    addUnits(form);
    addCurrency(form);
    addCodeLists(addSection(lng::Settings("CodeLists")));
}

void LocalisationSettings::addLanguages(QFormLayout* form) {
    languages_->setAccessibleName(lng::Settings("Language"));
    languages_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The height is five and a half lines. Multiplying before dividing keeps the half: a line
    // spacing of 15 gives 165 / 2 = 82, not 75.
    languages_->setMinimumSize(150, fontMetrics().lineSpacing() * 11 / 2);
    about_->setTextFormat(Qt::RichText);
    about_->setAlignment(Qt::AlignTop);
    // The language in use is shown as chosen, before the list follows the user's choices.
    for (int row = 0; row < languages_->count(); ++row) {
        if (languages_->item(row)->data(Qt::UserRole).toString() == CurrentLanguage())
            languages_->setCurrentRow(row);
    }
    // Calling showLanguage here would replace the charset that the field was filled with by the
    // language's own.
    about_->setText(DescribeLanguage(LanguageFile()));
    showPicture(CurrentLanguage());
    form->addRow(Beside({languages_, about_, nullptr, picture_}));
    AddField(form, lng::Settings("Charset"), charset_, {nullptr});
    form->addRow(
        Beside({makeCheck("cbMesiceZeSystemu", lng::Settings("MonthsFromSystem"), settings::SystemMonthNames),
                makeCheck("cbDnyZeSystemu", lng::Settings("DaysFromSystem"), settings::SystemDayNames), nullptr}));
    // Connected only after the current row was set, so that preselecting the language in use does
    // not count as a choice and leaves picked_ false.
    connect(languages_, &QListWidget::itemSelectionChanged, this, [this] {
        picked_ = true;
        showLanguage(chosenLanguage());
    });
    connect(about_, &QLabel::linkActivated, [this](const QString& address) { OpenUrl(this, address); });
}

void LocalisationSettings::addUnits(QFormLayout* form) {
    // The order has to match the values of ConsumptionUnit, since useUnit casts the index to that
    // type and save stores the index as it is.
    unit_->addItems({"l/100 km", "MPG (UK)", "MPG (US)"});
    unit_->setCurrentIndex(MetricUnits() ? 0 : settings::ConsumptionUnit.get());
    AddField(form, lng::Settings("ConsumptionUnit"), unit_);
    AddField(form, lng::Settings("DistanceUnit"), distance_);
    AddField(form, lng::Settings("VolumeUnit"), volume_);
    // The activated signal comes only from the user's own choice, so setting the index above does
    // not run useUnit.
    connect(unit_, &QComboBox::activated, this, &LocalisationSettings::useUnit);
}

void LocalisationSettings::addCurrency(QFormLayout* form) {
    decimals_->addItems({"0", "1", "2", "3"});
    // The index equals the number of decimals. A stored value outside the list is brought to its
    // nearest end: 7 shows as 3 and -1 as 0.
    decimals_->setCurrentIndex(std::clamp(settings::PriceDecimals.get(), 0, decimals_->count() - 1));
    // An empty currency means that the system's is followed. This has to be read before the next
    // call, which puts the system's symbol into the field.
    systemCurrency_->setChecked(currency_->value().isEmpty());
    // Called without proposeDecimals, so that opening the page keeps the saved number of decimals.
    followSystemCurrency();
    AddField(form, lng::Settings("Currency"), currency_, {systemCurrency_});
    decimalsLabel_ = AddField(form, DecimalsCaption(), decimals_);
    connect(currency_, &SuggestionCombo::edited, this, &LocalisationSettings::proposeDecimals);
    connect(systemCurrency_, &QCheckBox::clicked, this, [this] {
        followSystemCurrency();
        proposeDecimals();
    });
}

void LocalisationSettings::addCodeLists(QFormLayout* form) {
    const auto button = [this](const QString& name, const QString& caption, Command command) {
        QPushButton* made = MakeButton(name, caption);
        // The command is captured by value because the connection outlives this call. The page
        // only passes the request on; whoever listens to the signal runs the command.
        connect(made, &QPushButton::clicked, this, [this, command] { emit codeListRequested(command); });
        return made;
    };
    form->addRow(Beside({button("btKatVydaju", lng::Buttons("ExpenditureCatMan"), Command::ExpenseCategories),
                         button("btKatPrijmu", lng::Buttons("IncomeCatMan"), Command::IncomeCategories),
                         button("btNazvyPump", lng::Buttons("PetrolStationsMan"), Command::PetrolStations),
                         button("btPaliva", lng::Buttons("FuelMan"), Command::Fuels)}));
}

QString LocalisationSettings::charset() const {
    return charset_->value();
}

/// The one in use until another is picked.
QString LocalisationSettings::chosenLanguage() const {
    const QList<QListWidgetItem*> chosen = languages_->selectedItems();
    return chosen.isEmpty() ? CurrentLanguage() : chosen.first()->data(Qt::UserRole).toString();
}

// Stores nothing, but replaces whatever was typed into the charset field.
void LocalisationSettings::showLanguage(const QString& language) {
    about_->setText(DescribeLanguage(LanguageFile(language)));
    charset_->setValue(CharsetOf(language));
    showPicture(language);
}

// The picture lies beside the language file under the same name. Only the last suffix is
// exchanged, so "a.b.ini" leads to "a.b.bmp". A file that cannot be loaded gives a null pixmap and
// leaves the label blank.
void LocalisationSettings::showPicture(const QString& language) {
    const QFileInfo file(LangFilePath(language));
    picture_->setPixmap(QPixmap(file.dir().filePath(file.completeBaseName() + ".bmp")));
}

// The unit is put in force first, because MetricUnits below and the receivers of the signal go by
// it. The distance and volume fields only get a proposal, which the user may change and which is
// stored on save.
void LocalisationSettings::useUnit(int index) {
    UseConsumptionUnit(static_cast<ConsumptionUnit>(index));
    distance_->setValue(MetricUnits() ? "km" : "mi");
    volume_->setValue(MetricUnits() ? "l" : "gal");
    emit consumptionUnitChanged();
}

// When the box is unticked, the system's symbol stays in the field as a starting point for
// editing.
void LocalisationSettings::followSystemCurrency() {
    currency_->setEnabled(!systemCurrency_->isChecked());
    if (systemCurrency_->isChecked())
        currency_->setValue(SystemCurrencySymbol());
}

// Replaces the chosen number of decimals each time the currency is edited: 3 for "€", 2 for any
// other.
void LocalisationSettings::proposeDecimals() {
    decimals_->setCurrentIndex(currency_->value() == "€" ? 3 : 2);
}

void LocalisationSettings::save() {
    SettingsPage::save();
    for (const auto& [combo, setting] :
         {std::pair{distance_, settings::DistanceUnit}, {volume_, settings::VolumeUnit}}) {
        // An emptied field gets the setting's fallback back, on screen as well, so that no empty
        // unit is stored.
        if (combo->value().isEmpty())
            combo->setValue(setting.fallback);
        setting.set(combo->value());
    }
    settings::ConsumptionUnit.set(unit_->currentIndex());
    // Has to follow the loop above, or the caption would still name the previous volume unit.
    decimalsLabel_->setText(MenuText(WithColon(DecimalsCaption())));
    saveCurrency();
    saveLanguage();
}

void LocalisationSettings::saveCurrency() {
    // Leaving the field empty counts as choosing the system's currency, so the box is ticked
    // before the test below looks at it.
    if (currency_->value().isEmpty()) {
        systemCurrency_->setChecked(true);
        followSystemCurrency();
    }
    // While the system is followed, the setting is removed rather than filled with the symbol on
    // display.
    if (systemCurrency_->isChecked())
        settings::Currency.remove();
    else
        settings::Currency.set(currency_->value());
    settings::PriceDecimals.set(decimals_->currentIndex());
}

void LocalisationSettings::saveLanguage() {
    // Only a language that the user picked is stored, so that a start without a choice still offers one.
    if (picked_ && !languages_->selectedItems().isEmpty())
        settings::Language.set(chosenLanguage());
    // The charset is stored only where it differs from the language's own. For a language file
    // without a charset, "UTF8" removes the setting and "CP1250" is written.
    if (charset() == CharsetOf(chosenLanguage()))
        settings::Charset.remove();
    else
        settings::Charset.set(charset());
}

} // namespace karvon
