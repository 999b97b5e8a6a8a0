/*
 * Gives actions their default behaviour: checking required parameters, producing text without a
 * view, and validating before executing. The property setter notes which parameters were set or
 * unreadable; from those notes the framework run decides between execute and refuseParameters. A
 * validating action collects its errors in a list that it hands to the context, while keeping a
 * plain pointer so it can go on adding to it.
 */
#include "framework/actions.h"

#include "base/logging.h"
#include "base/text.h"
#include "framework/context.h"

namespace playdex {

std::string TAction::execute() {
    return ActionStatus::Success;
}

std::string TAction::refuseParameters(const std::vector<std::string>& problems) {
    for (const auto& problem : problems)
        FrameworkLogger().warn(className() + " was not run: " + problem);
    return ActionStatus::Error;
}

void TAction::noteParameterSet(const std::string& name) {
    FParametersSet.push_back(name);
}

void TAction::noteBadParameter(const std::string& name, const std::string& value,
                               const std::string& message) {
    FBadParameters.push_back({name, value, message});
}

std::string BadParameterSentence(const TParameterProblem& problem) {
    return "The value \"" + problem.value + "\" given for " + problem.name + " is not valid";
}

// An unreadable value is reported in place of "No value was given", so a required parameter yields
// at most one sentence. With "year" required, a noted bad "Year" of "abc" matches despite the case
// and gives the "is not valid" sentence.
std::vector<std::string> TAction::requiredParameterProblems() const {
    std::vector<std::string> problems;
    for (const auto& required : requiredParameters()) {
        bool reported = false;
        for (const auto& bad : FBadParameters) {
            if (SameText(bad.name, required)) {
                problems.push_back(BadParameterSentence(bad));
                reported = true;
                break;
            }
        }
        if (reported) continue;
        bool given = false;
        for (const auto& set : FParametersSet) given = given || SameText(set, required);
        if (!given) problems.push_back("No value was given for " + required);
    }
    return problems;
}

TContext& TActionWithContext::requireContext() const {
    if (!FContext) throw EAssertionFailed(className() + " has no context");
    return *FContext;
}

std::string TViewlessAction::execute() {
    // The text is built apart and moved in at the end, so a generate that throws leaves the
    // earlier result untouched.
    std::string output;
    generate(output);
    FResult = std::move(output);
    return ActionStatus::Success;
}

TActionSupport::TActionSupport()
    : FOwnedErrors(std::make_unique<TStringList>()), FErrors(FOwnedErrors.get()) {}

// Ownership moves once: a second call finds FOwnedErrors null and does nothing. FErrors still
// points at the same list, now living as long as the context. Without a context the action keeps
// the list.
void TActionSupport::publishErrors() {
    if (FOwnedErrors && context()) context()->putObject("errors", std::move(FOwnedErrors));
}

std::string TActionSupport::execute() {
    // Done before validation, so the errors are in the context on whichever path "INPUT" is
    // answered.
    publishErrors();
    for (const auto& bad : badParameters())
        if (reportsBadParameter(bad)) FErrors->add(BadParameterSentence(bad));
    try {
        doValidation();
    } catch (const std::exception& e) {
        // A failure while validating becomes one more error and leads to "INPUT", whereas a
        // failure in doExecute is logged and raised again.
        FErrors->add("There was an error in " + className() +
                     " while performing validation: " + e.what());
    }
    if (!FErrors->empty()) return ActionStatus::Input;
    try {
        doExecute();
    } catch (const std::exception& e) {
        Logger().error("Error in " + className() + ".doExecute()");
        Logger().error(e);
        throw;
    }
    return ActionStatus::Success;
}

bool TActionSupport::reportsBadParameter(const TParameterProblem&) const {
    return true;
}

std::string TActionSupport::refuseParameters(const std::vector<std::string>& problems) {
    publishErrors();
    for (const auto& problem : problems) FErrors->add(problem);
    return ActionStatus::Input;
}

}  // namespace playdex
