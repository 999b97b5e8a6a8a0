/*
 * Builds a family tree of exception classes from one macro, so that a handler can catch a single
 * failure or a whole group through its base. The classes add no data of their own; they differ in
 * type and in the name that ClassName returns. A base has to be declared above the classes derived
 * from it, and a new class has to go above the #undef that ends the macro's reach. FrameworkAssert
 * is the short way to raise the first of them.
 */
#pragma once
// The exceptions of the page framework: actions, context, dispatcher, views, pushers and the
// template engine. Each names its own class in its message and may wrap the exception behind it.
#include <string>

#include "base/exceptions.h"

namespace playdex {

// Inheriting the base's constructors lets each class be raised with the same arguments as its
// base, such as a text and the exception behind it. #Name turns the argument into text, so the use
// for EPicoException returns "EPicoException". The body has no closing semicolon; each use
// supplies it.
#define PLAYDEX_FRAMEWORK_EXCEPTION(Name, Base)                  \
    class Name : public Base {                                   \
      public:                                                    \
        using Base::Base;                                        \
        std::string ClassName() const override { return #Name; } \
    }

// A broken promise inside the program itself, reported instead of crashing.
PLAYDEX_FRAMEWORK_EXCEPTION(EAssertionFailed, ENestedException);

// Context.
PLAYDEX_FRAMEWORK_EXCEPTION(EContextException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(EPutContextException, EContextException);
PLAYDEX_FRAMEWORK_EXCEPTION(EObjectNotFoundInContextException, EContextException);

// The component containers.
PLAYDEX_FRAMEWORK_EXCEPTION(EPicoException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(EPicoRegistrationException, EPicoException);
PLAYDEX_FRAMEWORK_EXCEPTION(EPicoInstantiationException, EPicoException);
// Derives from the instantiation failure, so a handler for failed creation also takes an unknown
// key; to treat it apart, catch it first.
PLAYDEX_FRAMEWORK_EXCEPTION(EPicoUnknownComponentException, EPicoInstantiationException);

// The run of an action.
PLAYDEX_FRAMEWORK_EXCEPTION(ENoViewMappedForActionException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(EMoveActionPropertiesException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(EFrameworkException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(ESetContextOnViewException, EFrameworkException);
PLAYDEX_FRAMEWORK_EXCEPTION(EGetViewException, EFrameworkException);
PLAYDEX_FRAMEWORK_EXCEPTION(EStartViewException, EFrameworkException);
PLAYDEX_FRAMEWORK_EXCEPTION(EPushViewException, EFrameworkException);

// Making actions and setting their parameters.
PLAYDEX_FRAMEWORK_EXCEPTION(EActionFactoryException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(EUnknownActionException, EActionFactoryException);
PLAYDEX_FRAMEWORK_EXCEPTION(EObjectInspectionException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(ESetPropertyException, EObjectInspectionException);
PLAYDEX_FRAMEWORK_EXCEPTION(EReadOnlyPropertyException, ESetPropertyException);
PLAYDEX_FRAMEWORK_EXCEPTION(EActionPropertySetterException, ENestedException);
// Unrelated to ESetPropertyException despite the similar name: a handler for one does not catch
// the other.
PLAYDEX_FRAMEWORK_EXCEPTION(ESetActionPropertyException, EActionPropertySetterException);
PLAYDEX_FRAMEWORK_EXCEPTION(EDispatcherException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(EDispatcherParameterSetterException, EDispatcherException);
PLAYDEX_FRAMEWORK_EXCEPTION(EFreeingContextException, EDispatcherException);

// Views and pushers.
PLAYDEX_FRAMEWORK_EXCEPTION(EViewException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(EMakeViewException, EViewException);
PLAYDEX_FRAMEWORK_EXCEPTION(EGenerateViewFromTemplateException, EMakeViewException);
// This class and the three after it stand outside the EViewException family, so a handler for that
// base lets them pass.
PLAYDEX_FRAMEWORK_EXCEPTION(EStreamViewNotPushedException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(ECannotReadStreamFromViewException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(EGraphViewPusherException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(EGraphNotInContextException, ENestedException);

// Templates.
PLAYDEX_FRAMEWORK_EXCEPTION(ETemplateException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(ETemplateCreationException, ETemplateException);
PLAYDEX_FRAMEWORK_EXCEPTION(EUnterminatedIteratorException, ETemplateException);
PLAYDEX_FRAMEWORK_EXCEPTION(EUnterminatedIfException, ETemplateException);
PLAYDEX_FRAMEWORK_EXCEPTION(EIteratorSyntaxException, ETemplateException);
PLAYDEX_FRAMEWORK_EXCEPTION(EIteratorInTemplateException, ETemplateException);
PLAYDEX_FRAMEWORK_EXCEPTION(EObjectIsNotAnIteratorException, EIteratorInTemplateException);
PLAYDEX_FRAMEWORK_EXCEPTION(ETemplateIncludeException, ETemplateException);
PLAYDEX_FRAMEWORK_EXCEPTION(EFieldTypeNotSupported, ETemplateException);
// Not an ETemplateException: code that wants to handle a missing template has to catch this class
// by itself or through ENestedException.
PLAYDEX_FRAMEWORK_EXCEPTION(ETemplateNotFoundException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(ENamedObjectListException, ENestedException);
// Raised by TNamedObjectList::find, while a duplicate or null object given to add raises the base
// class.
PLAYDEX_FRAMEWORK_EXCEPTION(EObjectNotFoundException, ENamedObjectListException);
PLAYDEX_FRAMEWORK_EXCEPTION(EViewFeederCreateException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(EDataSetIteratorException, ENestedException);
PLAYDEX_FRAMEWORK_EXCEPTION(EResultSetIteratorException, EDataSetIteratorException);
PLAYDEX_FRAMEWORK_EXCEPTION(EOpenIteratorDataSetException, EDataSetIteratorException);

#undef PLAYDEX_FRAMEWORK_EXCEPTION

// Raises EAssertionFailed with the text when the condition does not hold.
inline void FrameworkAssert(bool condition, const std::string& text) {
    // The caller builds the text before the call even when the condition holds, so a message that
    // is costly or valid only on failure needs its own if and throw.
    if (!condition) throw EAssertionFailed(text);
}

}  // namespace playdex
