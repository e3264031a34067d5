#include "ui/vehicle_start_prompt.h"

#include "foundation/lang/texts.h"
#include "ui/prompts.h"

namespace karvon {

VehicleStartPrompt AskVehicleStart(QWidget* parent) {
    return [parent](const QString& question) {
        // The buttons stand in the order of the answers.
        const QStringList buttons{lng::Buttons("AdjustVehicleAndSave"), lng::Buttons("SaveWithoutVehicleChange"),
                                  lng::Buttons("Cancel")};
        return static_cast<VehicleStartAnswer>(
            Ask(parent, {Message::Kind::Warning, question, lng::Other("Warning"), buttons}));
    };
}

} // namespace karvon
