#pragma once

#include "reconstruction/ui/wizard_step.h"

class QLabel;

namespace karvon {

/// The wizard's last step: the proposed trips among the existing ones, and the commands that change them.
class ProposalStep : public WizardStep {
    Q_OBJECT

public:
    ProposalStep(WizardHost& host, TLogbookReconstructor& engine);

    /// Replaces the proposal and all its edits; false when that failed.
    bool generateProposal();

signals:
    void refreshed();

private:
    using Change = std::function<bool(TLogbookReconstructor&, int row)>;

    QLayout* makeCommands();
    void fillResolveMenu(QMenu& menu);
    void changeFocused(const Change& change);
    void editProposalTrip();
    void refreshProposalView();
    void followFocus();

    QLabel* summary_;
    QLabel* warnings_;
    RecordGrid<TReconTripPreview>* grid_;
    std::vector<QPushButton*> rowCommands_;
};

} // namespace karvon
