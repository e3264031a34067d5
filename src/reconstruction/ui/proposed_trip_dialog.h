/*
 * Declares a dialog that is filled from a trip and its gap and, once accepted, hands back the
 * entered values through edit().
 */
#pragma once

#include "reconstruction/proposal_edits.h"
#include "ui/dialog.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/text_fields.h"

namespace karvon {

/// Edits one proposed trip within its gap.
class ProposedTripDialog : public Dialog {
public:
    ProposedTripDialog(QWidget* parent, const TReconTripPreview& trip, const TReconGapSegment& gap);

    ProposalEdit edit() const;

private:
    // Never below 1; used when the distance field is left empty.
    const int originalKm_;
    TextField* from_;
    TextField* to_;
    TextField* purpose_;
    QComboBox* type_;
    DigitsField* km_;
    DateField* day_;
    QCheckBox* ignoreWarnings_;
};

} // namespace karvon
