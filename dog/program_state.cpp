// ProgramState: the one instance.
#include "dog/program_state.h"

namespace tovik {

ProgramState& GetProgramState() {
  static ProgramState state;
  return state;
}

}  // namespace tovik
