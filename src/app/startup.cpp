#include "app/startup.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <thread>

#include "app/crash_report.h"
#include "app/desktop.h"
#include "app/main_window.h"
#include "app/screen_table.h"
#include "base/folder_lock.h"
#include "base/folders.h"
#include "base/logging.h"
#include "base/maker.h"
#include "base/program.h"
#include "base/screen_memory.h"
#include "base/settings.h"
#include "db/backup.h"
#include "db/database.h"
#include "db/database_file.h"
#include "domain/branches.h"
#include "domain/categories.h"
#include "domain/fines.h"
#include "framework/page_framework.h"
#include "pages/action_table.h"
#include "screens/base_screens.h"
#include "screens/self_test_ui.h"
#include "ui/screen_factory.h"
#include "web/downloads.h"
#include "web/event_queue.h"
#include "web/http_server.h"
#include "web/modal_loop.h"
#include "web/push_channel.h"
#include "web/security.h"
#include "web/served_folder.h"
#include "web/viewer.h"
#include "web/window_handover.h"

namespace playdex {

namespace {

// SIGINT and SIGTERM are taken by one thread, which asks the UI thread to stop.
class TStopSignals {
  public:
    TStopSignals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        sigaddset(&set_, SIGUSR1);  // wakes the watcher when the program ends on its own
        pthread_sigmask(SIG_BLOCK, &set_, nullptr);
        signal(SIGPIPE, SIG_IGN);
    }
    void Watch(TEventQueue& events, TModalLoop& modal) {
        thread_ = std::thread([this, &events, &modal] {
            int signal = 0;
            sigwait(&set_, &signal);
            if (signal == SIGUSR1) return;
            modal.RequestStop();
            auto stop = std::make_shared<TEvent>();
            stop->body = {{"type", "stop"}};
            events.Post(stop);
        });
    }
    ~TStopSignals() {
        if (!thread_.joinable()) return;
        pthread_kill(thread_.native_handle(), SIGUSR1);
        thread_.join();
    }

  private:
    sigset_t set_;
    std::thread thread_;
};

void ShowProgress(TPushChannel& push, const std::string& text, int percent) {
    push.Push({{"type", "progress"}, {"text", text}, {"percent", percent}});
    try {
        Logger().info(text);
    } catch (...) {
    }
}

void Guarded(const char* failure, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Logger().error(std::string(failure) + e.what());
    }
}

// Records the clean exit and keeps what must outlive this run.
void CleanExit() {
    TProgram& program = Program();
    Logger().info("Clean exit");
    bool remember = program.userConfig && program.userConfig->UIMemory;
    if (remember && program.screenMemory) {
        program.screenMemory->WriteString("App", "CleanExit", "Y");
        try {
            program.screenMemory->Save();
        } catch (const std::exception& e) {
            Logger().error(e);
        }
    }
    if (program.userConfig && program.userConfig->Changed()) {
        Logger().debug("Saving User Configuration");
        program.userConfig->Save();
    }
}

constexpr const char* LockFileName = "playdex.lock";

// Another program holds the data folder: its window is opened instead, and this one ends.
int ReachRunningProgram(const TCommandLine& commandLine, const std::string& folderName) {
    auto launch = AskForWindow(folderName, std::chrono::seconds(30));
    if (!launch) {
        std::cerr << "playdex: Playdex is already running on the data folder " << folderName
                  << " but does not answer.\n";
        return 1;
    }
    if (commandLine.openBrowser && DesktopPresent() &&
        OpenInBrowser(*launch, Program().folders.home)) {
        std::cout << "Playdex is already running on this data folder; its window is opening."
                  << std::endl;
    } else {
        std::cout << "Playdex is already running on this data folder; open " << *launch
                  << " within a minute to reach its window." << std::endl;
    }
    return 0;
}

}  // namespace

int RunPlaydex(const TCommandLine& commandLine) {
    TStopSignals signals;
    TProgram& program = Program();
    program.debug = commandLine.debug;
    std::filesystem::path dataFolder = commandLine.dataFolder.empty()
                                           ? DefaultDataFolder()
                                           : std::filesystem::absolute(commandLine.dataFolder);
    program.folders = TFolders::For(ExecutableFolder(), dataFolder);

    // One program per data folder: a second start opens the window of the first.
    MakePrivateFolder(program.folders.home);
    TFolderLock lock(program.folders.home / LockFileName);
    const std::string folderName = std::filesystem::canonical(program.folders.data).string();
    if (!lock.Held()) return ReachRunningProgram(commandLine, folderName);

    // 1, 2: the window's parts; the browser shows start-up progress as soon as it connects.
    TPushChannel push;
    TEventQueue events;
    TViewer viewer(push);
    TModalLoop modal(events, push);
    modal.AbandonAfter = std::chrono::seconds(commandLine.modalTimeout);
    TDownloads downloads;
    TServedFolder images(program.folders.programImages);
    TServedFolder userGuide(program.folders.userGuide);
    TServedFolder pictures(program.folders.dataImages);
    THttpServer server({events, push, viewer, modal, downloads, images, userGuide, pictures,
                        program.folders.home / "uploads"});
    server.Start(LoopbackAddressFor(folderName),
                 commandLine.port < 0 ? THttpServer::DefaultPort : commandLine.port);
    TWindowHandover handover(folderName, [&server] { return server.LaunchAddress(); });
    signals.Watch(events, modal);
    if (commandLine.openBrowser && DesktopPresent() &&
        !OpenInBrowser(server.LaunchAddress(), program.folders.home))
        std::cerr << "Cannot open the browser; open " << server.Address() << " yourself\n";

    DatabaseModule() = std::make_unique<Tcomponents>();
    TScreenFactory factory = ProgramScreens();
    if (commandLine.testScreens) RegisterSelfTestScreens(factory);
    TfrmPlaydex window(factory, viewer, push, modal, downloads);
    modal.PassiveEvents = [&window](TEvent& event) { window.HandlePassiveEvent(event); };

    // 3: logging.
    SetUpLogging(commandLine.debug, program.folders.logs);
    std::string parameters;
    for (const auto& argument : commandLine.arguments) parameters += "\n" + argument;
    Logger().info(std::string("Starting Playdex! ") +
                  (parameters.empty() ? "" : " with runtime parameters: " + parameters));
    if (!handover.Listening())
        Logger().warn("A second start on this data folder cannot reach this program");

    ShowProgress(push, "Checking folders...", 5);
    CheckFolders();
    InstallCrashReporter(program.folders.errorReports);
    program.screenMemory = std::make_unique<TScreenMemory>(TScreenMemory::DefaultFile());
    CreateSettings();
    ShowProgress(push, "Loading your settings...", 15);
    // The version-6 settings file is taken over by the import of version-6 data.
    Guarded("Cannot read the user settings: ", [&] { program.userConfig->Load(); });
    Guarded("Cannot read the system settings: ", [&] { program.systemConfig->Load(); });
    ShowProgress(push, "Checking database override...", 20);
    ApplyDatabaseOverride(program.systemConfig->DatabasePath);
    pictures.SetRoot(program.folders.dataImages);
    ShowProgress(push, "Checking database...", 25);
    ShowProgress(push, "Making backup of database...", 30);
    const std::filesystem::path databaseFile = DatabaseFileName();
    const bool databaseExisted = std::filesystem::exists(databaseFile);
    ShowProgress(push, "Personalizing Playdex...", 35);
    Logger().info(std::string("Playdex ") + ProductVersion);
    program.vocabulary = ChooseVocabulary(program.systemConfig->Vocabulary);
    ShowProgress(push, "Loading forms...", 40);
    ShowProgress(push, "Starting application...", 60);
    PageFramework() = StartPageFramework();
    // A database that cannot be opened is reported in place of the first page; the program
    // stays up so that the user can read the report and make or restore a database.
    std::exception_ptr databaseFailure;
    try {
        OpenProgramDatabase();
    } catch (const std::exception& e) {
        Logger().error(e);
        databaseFailure = std::current_exception();
    }
    // The day's first backup copies the whole database, so it runs beside the window instead of
    // before it: on a connection of its own, while the database (in WAL mode) goes on taking the
    // counter's reads and writes. A database made just now has nothing to back up. The program
    // waits for the backup before it ends.
    std::jthread backup;
    if (databaseExisted) backup = std::jthread([databaseFile] { BackupAtStartUp(databaseFile); });
    ShowProgress(push, "Reading your categories...", 65);
    if (!databaseFailure) LoadCategories();
    ShowProgress(push, "Reading your branches...", 75);
    if (!databaseFailure) LoadBranches();
    ShowProgress(push, "Checking currencies...", 80);
    ApplyFineSettings();
    ShowProgress(push, "Setting vocabulary...", 85);
    window.ApplyVocabulary();
    if (commandLine.testScreens) window.EnableSelfTest();
    if (commandLine.debug) window.EnableShowXHTML();
    ShowProgress(push, "Loading main form...", 90);
    window.FormShow();
    ShowProgress(push, commandLine.import6 ? "Importing from v6..." : "Loading welcome page...",
                 95);

    // 17: the first page.
    try {
        if (databaseFailure) std::rethrow_exception(databaseFailure);
        window.ShowFirstPage();
    } catch (const std::exception& e) {
        if (!databaseFailure) Logger().error(e);
        window.ShowErrorReport(e);
    }
    push.Push({{"type", "ready"}});
    server.SetAcceptingEvents(true);
    std::cout << "Playdex is serving at " << server.Address() << std::endl;

    // 18: the message loop, one event at a time.
    while (true) {
        auto event = events.Wait(std::chrono::milliseconds(500));
        if (modal.Stopping() && !event) break;
        if (!event) continue;
        if (event->body.value("type", "") == "stop") {
            event->Answer({});
            break;
        }
        try {
            window.HandleEvent(*event);
        } catch (const std::exception& e) {
            Logger().error(e);
        }
        if (!event->Answered()) event->Answer(Refusal(500, "The event was not answered"));
    }

    // 12: shutdown; each step is guarded so that a failing step does not stop the next.
    server.SetAcceptingEvents(false);
    events.Close();
    if (backup.joinable()) backup.join();
    Guarded("Error while stopping database:", [] { CloseDatabase(); });
    Guarded("Error while saving user configuration: ", [&] { CleanExit(); });
    Guarded("Error while release INI files: ", [] { ReleaseSettings(); });
    window.Navigation().Shutdown();
    push.Stop();
    server.Stop();
    PageFramework().reset();
    DatabaseModule().reset();
    ShutDownLogging();
    return 0;
}

}  // namespace playdex
