#include "app/program.h"

#include "framework/dispatcher.h"

namespace playdex {

TProgram& Program() {
    static TProgram program;
    return program;
}

}  // namespace playdex
