/*
 * Carries a request from an address to a pushed view. The dispatcher looks up the word, creates
 * the action, sets its properties from the parameters and makes a context holding "app" and "url".
 * The framework run then checks required parameters, executes or refuses, and uses the action's
 * class and status to find a view, which gets the context, is started, made, pushed and stopped.
 * Errors at these steps are wrapped in an exception naming the step, with the first one kept as
 * its cause. Action, context and view last for one dispatch.
 */
#include "framework/dispatcher.h"

#include "base/logging.h"
#include "base/text.h"
#include "framework/template_engine.h"
#include "framework/view_pushers.h"
#include "framework/views.h"

namespace playdex {

// ---- TFrameworkRegistry

TFrameworkRegistry::TFrameworkRegistry()
    : FSetter(std::make_unique<TActionPropertySetter>(std::make_unique<TRttiObjectInspector>())) {}

void TFrameworkRegistry::registerAction(const std::string& word,
                                        const TComponentClass& actionClass) {
    FActions.registerClassByKey(word, actionClass);
}

void TFrameworkRegistry::mapView(const std::string& actionClassName, const std::string& status,
                                 const TComponentClass& viewClass) {
    // The key is class name, comma, status, as in "TSearchAction,SUCCESS". run() builds its lookup
    // key the same way, so the two must change together.
    FViews.registerClassByKey(actionClassName + "," + status, viewClass);
}

TComponentClass TFrameworkRegistry::templateViewClass() const {
    // The pointer is copied into the factory now. An engine set on the registry later does not
    // reach views mapped earlier.
    TTemplateEngine* engine = FTemplateEngine;
    return ComponentClass<TTemplateView>(
        [engine] { return std::make_unique<TTemplateView>(engine); });
}

void TFrameworkRegistry::setApplicationValue(const std::string& name, const std::string& value) {
    FApplicationValues.setValue(name, value);
}

// ---- TFrameWork

TFrameWork::TFrameWork(TViewPusher* pusher, TFrameworkRegistry& registry)
    : FPusher(pusher), FRegistry(registry) {
    if (!FPusher) throw EFrameworkException("Framework passed nil viewPusher object");
}

namespace {

// Stops a started view when the run ends, early or not; a failure to stop is only logged.
class TStartedView {
  public:
    explicit TStartedView(IStartStop* view) : FView(view) {}
    // Errors are caught here because an exception leaving a destructor would end the program. A
    // view without start and stop arrives as null and is passed over.
    ~TStartedView() {
        if (!FView) return;
        try {
            FView->stop();
        } catch (const std::exception& e) {
            FrameworkLogger().error("Error when stopping view:");
            FrameworkLogger().error(e.what());
        }
    }
    // A copy would stop the same view twice.
    TStartedView(const TStartedView&) = delete;
    TStartedView& operator=(const TStartedView&) = delete;

  private:
    IStartStop* FView;
};

}  // namespace

void TFrameWork::run(TAction& action, TContext& context) {
    TLogger& log = FrameworkLogger();
    // Given before the parameter check, because both execute and refuseParameters may publish
    // errors into the context.
    if (auto* withContext = dynamic_cast<TActionWithContext*>(&action))
        withContext->setContext(&context);

    std::string status;
    try {
        std::vector<std::string> problems = action.requiredParameterProblems();
        status = problems.empty() ? action.execute() : action.refuseParameters(problems);
    } catch (const std::exception& e) {
        log.error(action.className() + " failed");
        log.error(e.what());
        log.info("Context:\r\n" + context.dump());
        throw;
    }
    log.debug("Framework: Action result = " + status);
    // The action has dealt with its own result, so no view is looked up and nothing is pushed.
    if (status == ActionStatus::None) return;

    // Tested before the view map, so a viewless action needs no mapping and its text is pushed
    // whatever the other status is.
    if (auto* viewless = dynamic_cast<TViewlessAction*>(&action)) {
        TStringView view(viewless->getResult());
        pushView(view);
        return;
    }

    // Must come before the view is made, since the view and its template read their values from
    // the context.
    MoveActionProperties(&action, context);
    if (Logger().isDebugEnabled()) log.debug("Context:\r\n" + context.dump());

    const std::string key = action.className() + "," + status;
    std::unique_ptr<TFrameworkObject> made;
    IView* view = nullptr;
    try {
        // The missing-view exception is thrown inside the try, so callers receive it as the cause
        // of an EGetViewException and not directly.
        if (!FRegistry.viewMap().hasKey(key))
            throw ENoViewMappedForActionException("There is no view mapped for action \"" +
                                                  action.className() +
                                                  "\" that returns status of \"" + status + "\".");
        made = FRegistry.viewMap().createByKey(key);
        view = dynamic_cast<IView*>(made.get());
        if (!view) throw EAssertionFailed(made->className() + " is not a view");
    } catch (...) {
        throw EGetViewException("There was an error while creating a view object",
                                std::current_exception());
    }
    log.info("Framework is using view: " + made->className());

    // The context is handed over before start(), so a view can already use it while starting.
    if (auto* aware = dynamic_cast<IContextAware*>(made.get())) {
        try {
            aware->setContext(&context);
        } catch (...) {
            throw ESetContextOnViewException("Cannot give the context to " + made->className(),
                                             std::current_exception());
        }
    }
    auto* startStop = dynamic_cast<IStartStop*>(made.get());
    if (startStop) {
        try {
            startStop->start();
        } catch (...) {
            throw EStartViewException("Cannot start " + made->className(),
                                      std::current_exception());
        }
    }
    // Created after start() has succeeded, so a view that failed to start is not stopped. Being
    // declared after `made`, it is destroyed first, and stop() runs while the view still exists.
    // It also covers exceptions from make and push.
    TStartedView started(startStop);
    try {
        view->make();
    } catch (const EMakeViewException&) {
        // Already the right type, so it passes through without a second wrapping.
        throw;
    } catch (...) {
        throw EMakeViewException("Cannot make " + made->className(), std::current_exception());
    }
    // Pushed while the view is still started; stop() follows when the function ends.
    pushView(*view);
    // `started` stops the view as the run ends.
}

void TFrameWork::pushView(IView& view) {
    try {
        FPusher->push(view);
    } catch (...) {
        throw EPushViewException("There was an error while pushing the view",
                                 std::current_exception());
    }
}

// ---- TDispatcher

TDispatcher::TDispatcher(TFrameWork* framework, TFrameworkRegistry& registry)
    : FFramework(framework), FRegistry(registry) {
    if (!FFramework)
        throw EDispatcherException("TDispatcher passed nil framework object at creation");
}

std::unique_ptr<TContext> TDispatcher::newContext() {
    auto context = std::make_unique<TContext>();
    // Shared and not owned: the values belong to the registry, which must outlive the context.
    context->putShared("app", &FRegistry.applicationValues());
    return context;
}

void TDispatcher::dispatchURL(const std::string& url) {
    FrameworkLogger().info("-");
    FrameworkLogger().info("Dispatching action URL \"" + url + "\"");
    std::string word;
    TParameterList parameters;
    splitURL(url, word, parameters);
    dispatch(word, &parameters, url);
}

void TDispatcher::dispatch(const std::string& word, TParameterList* parameters,
                           const std::string& url, bool posted) {
    TLogger& log = FrameworkLogger();
    if (parameters && Logger().isDebugEnabled())
        log.debug("Dispatching action \"" + word + "\" with parameters:\r\n" +
                  ParameterLines(*parameters));

    // Checked apart from creation, so an unknown word has its own exception type, distinct from a
    // known action that could not be made.
    if (!FRegistry.actionRegistry().hasKey(word))
        throw EUnknownActionException("There is no Action object registered for action \"" + word +
                                      "\"");
    std::unique_ptr<TFrameworkObject> made;
    TAction* created = nullptr;
    try {
        made = FRegistry.actionRegistry().createByKey(word);
        created = dynamic_cast<TAction*>(made.get());
        if (!created) throw EAssertionFailed(made->className() + " is not an action");
    } catch (...) {
        throw EActionFactoryException("Cannot create an Action object for action \"" + word + "\"",
                                      std::current_exception());
    }
    TAction& action = *created;
    log.debug("Action object type = " + action.className());
    // Noted before the properties are set and the action runs, so posted() is right in both.
    if (posted) action.notePosted();

    if (parameters && !parameters->empty()) {
        for (auto it = parameters->begin(); it != parameters->end(); ++it) {
            // The submit button is not an input of the action. One entry is removed at most, and
            // the loop must stop there because erasing may invalidate the iterator.
            if (SameText(it->first, "BUTTON")) {
                log.trace("Removing submit button from parameters before we map to Action object");
                parameters->erase(it);
                break;
            }
        }
        if (TActionPropertySetter* setter = FRegistry.propertySetter()) {
            try {
                // The list is passed as the caller's own, without a copy, so entries the setter
                // takes out are gone for the caller too.
                setter->setProperties(&action, *parameters);
            } catch (...) {
                throw EDispatcherParameterSetterException(
                    "Cannot set parameters on object " + action.className() + " for action " + word,
                    std::current_exception());
            }
        } else {
            log.warn("uActionPropertySetter.setter is nil");
        }
    }

    // Made after the properties are set and destroyed when dispatch returns, before the action.
    // Pointers to the context or to objects it owns must not be kept beyond this call.
    std::unique_ptr<TContext> context = newContext();
    context->put("url", url);
    FFramework->run(action, *context);
}

}  // namespace playdex
