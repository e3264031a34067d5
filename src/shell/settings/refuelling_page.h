#pragma once

#include "shell/settings/settings_page.h"

class QComboBox;

namespace karvon {

class LookupCombo;
struct CodeTable;

namespace db {
class Connection;
}

/// What a new refuelling starts with, and the notes that the editor remembers.
class RefuellingSettings : public SettingsPage {
public:
    explicit RefuellingSettings(db::Connection& db);

    /// Reads the fuels, payment types and stations anew, keeping what is chosen.
    void loadLists();

private:
    struct List {
        LookupCombo* combo;
        const CodeTable* table;
        Setting<int> setting;
    };

    LookupCombo* makeList(const QString& name, const CodeTable& table, const Setting<int>& setting);
    void deleteNotes();

    db::Connection& db_;
    std::vector<List> lists_;
    QComboBox* notes_;
};

} // namespace karvon
