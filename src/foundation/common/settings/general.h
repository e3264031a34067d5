/*
 * Describes each preference as a typed constant that holds a section, a key and, where one is
 * given, a default. The two strings identify the stored value: renaming a constant leaves saved
 * settings alone, but changing a string cuts the setting off from what was saved under the old
 * one. The groups follow the subject and not the storage, so one section such as "obecne" serves
 * several of them.
 */
#pragma once

#include "foundation/common/settings/setting.h"

/// The keys of the settings dialog. Keys that one feature keeps for itself stand in that feature's header beside this.
namespace karvon::settings {

// Lists. Colours are 0x00BBGGRR.
inline constexpr Setting<bool> GridLines{"obecne", "Mrizka", false};
inline constexpr Setting<bool> StripedRows{"obecne", "BarevneRadky", false};
// All three bytes are equal, so this light grey reads the same in either byte order; the other
// colours here do not.
inline constexpr Setting<int> StripeColor{"obecne", "BarvaRadku", 0xF0F0F0};
inline constexpr Setting<int> ListFontSize{"obecne", "VelikostPisma", 8};
inline constexpr Setting<bool> RememberColumns{"obecne", "PamatovatSloupce", true};
// In full 0x000045FF: blue 0, green 0x45 (69), red 0xFF (255), an orange red. Read as 0x00RRGGBB
// it would turn out blue.
inline constexpr Setting<int> YearColor{"ostatni", "KnihaJizdBarvaRoku", 0x45FF};
// Blue 0, green 0xA5 (165), red 255: a lighter orange than the year's.
inline constexpr Setting<int> MonthColor{"ostatni", "KnihaJizdBarvaMesice", 0xA5FF};
inline constexpr Setting<bool> YearBold{"ostatni", "KnihaJizdRokTucne", true};
inline constexpr Setting<bool> MonthBold{"ostatni", "KnihaJizdMesicTucne", true};
inline constexpr Setting<bool> MarkRecurringExpenses{"ostatni", "OdlisitOpakovaneVydaje", false};
// The same default as `YearColor`, under a key of its own, so changing one leaves the other as it
// is.
inline constexpr Setting<int> RecurringExpenseColor{"ostatni", "OpakVydajeBarva", 0x45FF};

// Behaviour
inline constexpr Setting<bool> ConfirmDeletion{"obecne", "PotvrzovatSmazani", true};
inline constexpr Setting<bool> BackupAtStart{"obecne", "ZalohaDB", false};
inline constexpr Setting<int> BackupCount{"obecne", "PocetZaloh", 10};
inline constexpr Setting<bool> UpdateCheckAtStart{"obecne", "AktualizacePriStartu", false};
inline constexpr Setting<bool> Informer{"obecne", "Informator", true};
inline constexpr Setting<QString> DbAdminPassword{"obecne", "HesloDB", "quiltrope"};
inline constexpr Setting<bool> WarnOdometerGap{"Jizdy", "VarovatMezeraTacho", true};
inline constexpr Setting<int> ReminderDays{"ostatni", "PripominkyDny", 7};

// Vehicles
inline constexpr Setting<int> SelectedVehicle{"vozidla", "ZvoleneVozidlo", 0};
inline constexpr Setting<bool> StartWithLastVehicle{"vozidla", "NaposledyPouziteVozidlo", false};
inline constexpr Setting<bool> PlatesInVehicleLists{"vozidla", "SPZvSeznamuVozidel", false};
inline constexpr Setting<int> DueHorizonMonths{"vozidla", "UdrzbaMesice", 1};
inline constexpr Setting<int> DueHorizonKm{"vozidla", "UdrzbaKm", 500};
inline constexpr Setting<bool> WarnAtStart{"vozidla", "UpozornitPriStartu", false};

// Refuelling
inline constexpr Setting<bool> MarkAboveAverage{"obecne", "PrumSpotreba", false};
// Belongs to the flag above; the keys differ only by the ending "Hodnota", so they are easy to mix
// up.
inline constexpr Setting<double> AverageConsumption{"obecne", "PrumSpotrebaHodnota", 8.0};
inline constexpr Setting<bool> CheckTankVolume{"obecne", "OverovatNadrz", true};
inline constexpr Setting<int> SuspiciousDeviation{"ostatni", "ProcOdchylka", 30};
inline constexpr Setting<int> DefaultFuel{"cerpani", "StandardniPHM", 1};
inline constexpr Setting<int> DefaultPayment{"cerpani", "StandardniPlatba", 1};
inline constexpr Setting<int> DefaultStation{"cerpani", "StandardniPumpa", 1};
inline constexpr Setting<bool> DefaultFullTank{"cerpani", "StandardDoPlne", false};
// An int, unlike the flag above it, so a stored value is not limited to two states.
inline constexpr Setting<int> UseLoyaltyPoints{"cerpani", "PouzivatBody", 0};

// Localisation
inline constexpr char NoLanguageChosen[] = "žádný";
// The default is a word and not an empty string, so a test for "no language" has to compare with
// `NoLanguageChosen`.
inline constexpr Setting<QString> Language{"lokalizace", "Jazyk", NoLanguageChosen};
inline constexpr Setting<QString> Charset{"lokalizace", "Kodovani"};
inline constexpr Setting<QString> Currency{"lokalizace", "Mena"};
inline constexpr Setting<bool> SystemMonthNames{"lokalizace", "MesiceZeSystemu", true};
inline constexpr Setting<bool> SystemDayNames{"lokalizace", "DnyZeSystemu", true};
inline constexpr Setting<int> PriceDecimals{"lokalizace", "DesMistaCenaL", 2};
inline constexpr Setting<int> ConsumptionUnit{"lokalizace", "JednotkaSpotreby", 0};
inline constexpr Setting<QString> DistanceUnit{"lokalizace", "Delka", "km"};
inline constexpr Setting<QString> VolumeUnit{"lokalizace", "Objem", "l"};

// Folders; read them through paths.h, which knows their defaults.
inline constexpr Setting<QString> ExportFolder{"adresare", "export"};
inline constexpr Setting<QString> DatabaseFolder{"adresare", "databaze"};
inline constexpr Setting<QString> BackupFolder{"adresare", "zalohy"};

// Taxes; read them through vat.h.
inline constexpr Setting<bool> VatPayer{"dph", "PlatceDPH", false};
// No default is given here, unlike for `VatPayer`, so a plain read cannot tell which rate is meant
// when none is stored.
inline constexpr Setting<int> DefaultVatRate{"dph", "VychoziSazbaDPH"};
inline constexpr Setting<QString> TaxJurisdiction{"TaxExport", "Jurisdiction"};
inline constexpr Setting<bool> SelfEmployed{"cestovni_nahrady", "RezimOSVC", false};

} // namespace karvon::settings
