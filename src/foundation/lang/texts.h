#pragma once

#include "foundation/common/ini_file.h"
#include "foundation/common/language.h"
#include "foundation/common/text_format.h"

#include <functional>

namespace karvon {

/// The file of a language in the `lang` folder; empty when there is none.
QString LangFilePath(const QString& language);

/// The names of the installed languages, sorted.
QStringList InstalledLanguages();

/// A language file, parsed once and again when it changes on disk. Empty when it is missing or unreadable.
const IniFile& LanguageFile(const QString& language = CurrentLanguage());

/// The text of a key, with "\n" turned into a line break; "Error" when the file or the key is missing.
QString Translate(const QString& section, const QString& key, const QString& language = CurrentLanguage());

/// As `Translate`, with the fallback in place of an empty text or "Error".
QString TranslateDef(const QString& section, const QString& key, const QString& language, const QString& fallback);

// From the header of the current language file.
bool LanguageIsCzech();
QString WebLanguage();
QString LangCharset();

/// Is told of every key that a language file lacks. For tests.
void SetMissingTextHandler(std::function<void(const QString& section, const QString& key)> handler);

/// Names a text and looks it up when it is used as a string, so tables of these follow a change of language.
struct TextKey {
    const char* section = nullptr;
    const char* key = nullptr;
    const char* fallback = nullptr;

    bool isNull() const { return key == nullptr; }

    /// Empty for a null key. The texts of the menu sections come without their mnemonic "&", as labels, titles and
    /// columns show them.
    QString text() const;

    /// The text with its mnemonic "&", for a menu.
    QString menuText() const;
    operator QString() const { return text(); }

    template <typename... Arguments>
    QString format(const Arguments&... arguments) const {
        return FormatText(text(), arguments...);
    }
};

/// The text without the "&" that marks a mnemonic; "&&" becomes "&".
QString WithoutMnemonic(const QString& text);

/// The sections of a language file. Name every text through one of these with a literal key: that is how the tests
/// find the keys in use.
namespace lng {

struct Section {
    const char* name;

    constexpr TextKey operator()(const char* key, const char* fallback = nullptr) const {
        return {name, key, fallback};
    }
};

inline constexpr Section Buttons{"Buttons"};
inline constexpr Section Dialogs{"Dialogs"};
inline constexpr Section Hints{"Hints"};
inline constexpr Section MenuEdit{"MenuEdit"};
inline constexpr Section MenuExtra{"MenuExtra"};
inline constexpr Section MenuHelp{"MenuHelp"};
inline constexpr Section MenuMain{"MenuMain"};
inline constexpr Section MenuToolbars{"MenuToolbars"};
inline constexpr Section MenuTools{"MenuTools"};
inline constexpr Section MenuUtilities{"MenuUtilities"};
inline constexpr Section Other{"Other"};
inline constexpr Section Settings{"Settings"};

} // namespace lng

/// The forms of a word that follows a count: for 1, for 2 to 4, for 0 and 5 or more, and for a decimal. Czech and
/// Slovak need all four ("1 jízda", "2 jízdy", "5 jízd", "1,5 jízdy"); English repeats its plural.
struct CountForms {
    TextKey one;
    TextKey few;
    TextKey many;
    TextKey decimal;
};

namespace counted {
inline constexpr CountForms Items{lng::Other("1_Item"), lng::Other("2_4_Items"), lng::Other("5_More_Items"),
                                  lng::Other("Decimal_Items")};
inline constexpr CountForms Days{lng::Other("1_Day"), lng::Other("2_4_Days"), lng::Other("5_More_Days"),
                                 lng::Other("Decimal_Days")};
inline constexpr CountForms Months{lng::Other("1_Month"), lng::Other("2_4_Months"), lng::Other("5_More_Months"),
                                   lng::Other("Decimal_Months")};
inline constexpr CountForms Years{lng::Other("1_Year"), lng::Other("2_4_Years"), lng::Other("5_More_Years"),
                                  lng::Other("Decimal_Years")};
inline constexpr CountForms Trips{lng::Other("1_Trip"), lng::Other("2_4_Trips"), lng::Other("5_More_Trips"),
                                  lng::Other("Decimal_Trips")};
inline constexpr CountForms Refuellings{lng::Other("1_Refuelling"), lng::Other("2_4_Refuellings"),
                                        lng::Other("5_More_Refuellings"), lng::Other("Decimal_Refuellings")};
} // namespace counted

/// The form of the word that goes with a whole count; the sign does not matter.
QString CountWord(qsizetype count, const CountForms& forms);

/// The count and its word: "1 den", "5 dnů".
QString CountText(qsizetype count, const CountForms& forms);

/// A number shown with decimals and its word, which then takes the decimal form whatever the digits: "1,0 měsíce".
/// With no decimals the number is rounded and counted as a whole.
QString CountText(double value, int decimals, const CountForms& forms);

/// The word for "item" in the form that goes with the count.
QString ItemWord(qsizetype count);

/// The count with its word form: "1 item", "2 items".
QString ItemCountText(qsizetype count);

/// The name of a month from 1 to 12: the system's, or the language file's when the settings say so.
QString MonthName(int month);

} // namespace karvon
