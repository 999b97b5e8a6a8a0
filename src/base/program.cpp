/*
 * The context object is made on the first call and lives until exit.
 */
#include "base/program.h"

namespace playdex {

TProgram& Program() {
    static TProgram program;
    return program;
}

}  // namespace playdex
