#pragma once
// Page actions: the object a page address names. Its input properties are the address's
// parameters; it runs, leaves values in the context, and answers a status word that picks the
// view that shows the result.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "framework/framework_objects.h"

namespace playdex {

class TContext;

namespace ActionStatus {
inline constexpr const char* Success = "SUCCESS";
// The input was not good enough: show the form again.
inline constexpr const char* Input = "INPUT";
inline constexpr const char* Error = "ERROR";
// The action made its own result; no view is made.
inline constexpr const char* None = "NONE";
}  // namespace ActionStatus

// A parameter of the address that could not be given to its property.
struct TParameterProblem {
    std::string name;
    std::string value;
    std::string message;
};

class TAction : public TFrameworkObject {
  public:
    virtual std::string execute();

    // The input properties the action cannot do without. When one of them was not given, or
    // its value could not be read, the action does not run on a default value: the framework
    // asks refuseParameters for the status instead of calling execute.
    virtual std::vector<std::string> requiredParameters() const { return {}; }
    // Logs the problems and answers "ERROR".
    virtual std::string refuseParameters(const std::vector<std::string>& problems);

    // Kept by the property setter while it applies the address's parameters.
    void noteParameterSet(const std::string& name);
    void noteBadParameter(const std::string& name, const std::string& value,
                          const std::string& message);
    const std::vector<TParameterProblem>& badParameters() const { return FBadParameters; }

    // Set by the dispatcher when a form posted to the program asked for the action, never for
    // a link or an address typed or included: actions that replace data run only when posted.
    void notePosted() { FPosted = true; }
    bool posted() const { return FPosted; }
    // A sentence for every required parameter that was not given or could not be read.
    std::vector<std::string> requiredParameterProblems() const;

  private:
    std::vector<std::string> FParametersSet;
    std::vector<TParameterProblem> FBadParameters;
    bool FPosted = false;
};

// "The value \"x\" given for name is not valid".
std::string BadParameterSentence(const TParameterProblem& problem);

class TActionWithContext : public TAction {
  public:
    void setContext(TContext* context) { FContext = context; }
    TContext* context() const { return FContext; }

  protected:
    // Raises EAssertionFailed when the action runs outside a framework run.
    TContext& requireContext() const;

  private:
    TContext* FContext = nullptr;
};

// An action that writes its own text (a fragment for a template to include) instead of
// leaving values for a view.
class TViewlessAction : public TAction {
  public:
    std::string execute() override;
    const std::string& getResult() const { return FResult; }

  protected:
    virtual void generate(std::string& output) = 0;

  private:
    std::string FResult;
};

// A validating action: doValidation fills `errors`; with any error the answer is "INPUT" and
// doExecute is not called.
class TActionSupport : public TActionWithContext {
  public:
    TActionSupport();
    std::string execute() override;
    // Lists the problems among the errors and answers "INPUT".
    std::string refuseParameters(const std::vector<std::string>& problems) override;

    TStringList& errors() { return *FErrors; }

  protected:
    // Whether a parameter that could not be read is listed among the errors as it is (the
    // default); an action whose own checks say it better answers false for it.
    virtual bool reportsBadParameter(const TParameterProblem& problem) const;
    virtual void doValidation() {}
    virtual void doExecute() {}

  private:
    // Hands the error list to the context, which then owns it, so a template can list it.
    void publishErrors();

    std::unique_ptr<TStringList> FOwnedErrors;
    TStringList* FErrors;
};

// An action told about each parameter that could not be set, instead of a warning in the log.
class TIllegalArgumentAware : public TAction {
  public:
    virtual void addIllegalArgumentException(const std::string& propertyName,
                                             const std::exception& failure) = 0;
};

}  // namespace playdex
