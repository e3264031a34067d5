#pragma once

#include "foundation/common/numbers.h"

#include <QDate>

#include <vector>

namespace karvon {

enum class Jurisdiction { CZ, SK };

/// "CZ" or "SK".
QString JurisdictionCode(Jurisdiction jurisdiction);

/// Reads a code trimmed and in any letter case.
std::optional<Jurisdiction> ParseJurisdiction(const QString& code);

Jurisdiction JurisdictionFromLanguage(const QString& language);

/// The one chosen for the tax export, else that of the language.
Jurisdiction CurrentJurisdiction();

bool VatPayer();

/// The rate in per cent that new records start with.
int DefaultVatRate();

/// The standard rate in per cent; an invalid date means today.
int StatutoryVatRate(Jurisdiction jurisdiction, QDate date);

struct VatRateChoice {
    bool standardOnly = false;
    bool withHistoric = false;
};

/// The rates that a rate list offers, in its order.
std::vector<int> FillVatRateList(Jurisdiction jurisdiction, VatRateChoice choice = {});

double NetFromGross(double gross, int rate);
double GrossFromNet(double net, int rate);
double VatAmount(double net, double gross);

/// Rejects impossible amounts only; the net amount is deliberately not compared with the rate.
bool VatConsistent(double gross, double net, int rate);

struct TVatSplit {
    double gross = 0;
    double net = 0;
    int rate = 0;

    bool operator==(const TVatSplit&) const = default;
};

/// Completes what an editor or importer has to the triple that is stored.
TVatSplit FillVatSplit(bool vatPayer, double gross, double net, int rate, bool bothEntered);

} // namespace karvon
