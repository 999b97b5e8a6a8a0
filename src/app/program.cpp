/*
 * Holds the one program context, built on the first call.
 */
#include "app/program.h"

#include "framework/page_framework.h"

namespace playdex {

TProgram& Program() {
    static TProgram program;
    return program;
}

}  // namespace playdex
