/*
 * Fills MessageTable from the scenario line list, indexed by each entry's line and id.
 */
#include "game/form1.h"
#include "texts/texts.h"

void Form1::シナリオデータ() {
    for (std::size_t i = 0; i < texts::kScenarioLineCount; ++i) {
        const texts::ScenarioLine& l = texts::kScenarioLines[i];
        MessageTable[l.line][l.id] = l.text;
    }
}
