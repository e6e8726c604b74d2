// The scenario commands that play effects and songs: "sound NAME" and "music NAME".
#pragma once

#include "app/scenario_runner.h"

namespace tovik {

// "sound NAME": the sound server's PlayWAV(NAME, 1). "music NAME": its PlayMidiFile(NAME).
// NAME is a data name ("Sounds\Barknear.wav"); a name that is in no data folder stops the run.
void AddSoundScenarioCommands(ScenarioCommandTable& table);

}  // namespace tovik
