#pragma once
// A page framework whose templates are texts given by the test, and a screen to show pages in.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/context.h"
#include "framework/page_framework.h"
#include "support/log_capture.h"
#include "support/text_checks.h"
#include "ui/screen.h"

namespace playdex::testing {

class TTextTemplateFactory : public TTemplateFactory {
  public:
    using TTemplateFactory::TTemplateFactory;
    std::map<std::string, std::string> texts;
    int loads = 0;

  protected:
    void loadTemplate(const std::string& name) override {
        ++loads;
        auto found = texts.find(name);
        if (found == texts.end()) throw ETemplateNotFoundException("No text for " + name);
        cacheTemplate(name, found->second);
    }
};

// A screen that only holds the page pushed into it.
class TPageScreen : public TUI {};

class FrameworkTest : public ::testing::Test {
  protected:
    FrameworkTest()
        : framework([this](TIncludeDispatcher* include) {
              auto made = std::make_unique<TTextTemplateFactory>(include);
              templates = made.get();
              return made;
          }) {}

    TFrameworkRegistry& registry() { return framework.registry(); }

    // The page the address shows in a screen.
    std::string Show(const std::string& url) {
        TPageScreen screen;
        framework.showPage(screen, url);
        return screen.DocumentText();
    }

    // The template text filled from the context, with the framework's include dispatcher.
    std::string Render(const std::string& text, TContext& context) {
        static int counter = 0;
        std::string name = "t" + std::to_string(++counter);
        templates->texts[name] = text;
        std::string output;
        framework.templateEngine().getTemplate(name)->generate(context, output);
        return output;
    }
    std::string Render(const std::string& text) {
        TContext context;
        return Render(text, context);
    }

    TTextTemplateFactory* templates = nullptr;
    TPageFramework framework;
};

}  // namespace playdex::testing
