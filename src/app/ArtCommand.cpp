// `valdrune art gallery`: opens a window showing every picture of the game
// with its name (with --screenshot FILE it saves the frame and closes);
// `art level` a level composed with them, `art deaths` every enemy's death.
#include <iostream>

#include "app/AppCommand.h"
#include "app/ArtGallery.h"
#include "app/WindowSettings.h"
#include "daily/NotiQuest.h"
#include "platform/GameHost.h"
#include "platform/sdl/Window.h"

static AppCommand art{
    "art", "show the game's art", [](CLI::App& cmd, AppContext& context) -> AppRun {
        CLI::App* gallery = cmd.add_subcommand("gallery", "every picture with its name in one window");
        CLI::App* level = cmd.add_subcommand(
            "level",
            "campaign level N's first screen in the game itself; without N, a level composed to show every figure "
            "going through its animations");
        level->add_option("number", GameStartLevel(), "the campaign level (from 1)")->check(CLI::Range(1, 100000));
        CLI::App* deaths = cmd.add_subcommand("deaths", "every enemy kind standing, dying and at the end of its death");
        cmd.require_subcommand(1, 1);
        // The window options are accepted after the command too: the screenshot on each, the
        // window size on the two whose default size is their own.
        WindowSettings& ws = WindowSettings::Get();
        auto windowOptions = [&ws](CLI::App* sub, const std::string& what, bool size) {
            sub->add_option("--screenshot", ws.screenshot, "save the " + what + " to this PNG file and close")
                ->type_name("FILE");
            sub->add_option("--after", ws.after, "seconds to wait before the screenshot")
                ->check(CLI::Range(0.0, 3600.0));
            if (!size) return;
            sub->add_option_function<std::string>(
                "--window",
                [&ws](const std::string& text) {
                    if (std::string err = WindowSettings::ParseSize(text, ws.width, ws.height); !err.empty())
                        throw CLI::ValidationError("--window", err);
                    ws.sizeGiven = true;
                },
                "window size WIDTHxHEIGHT (default 1080x1920)");
        };
        windowOptions(gallery, "gallery", true);
        windowOptions(level, "level", false);
        windowOptions(deaths, "deaths", true);
        return [level, deaths, &context]() -> int {
            const bool isLevel = level->parsed();
            if (isLevel && GameStartLevel() > 0) {
                // The level's first screen as a player meets it, without the notices of the
                // quests that opening it completes.
                NotiQuestController::Silenced() = true;
                return RunGame(context);
            }
            const WindowSettings& s = WindowSettings::Get();
            vd::sdl::WindowOptions options;
            // The gallery is dense: twice the default size unless a size was asked for.
            options.width = s.sizeGiven ? s.width : isLevel ? 540 : 1080;
            options.height = s.sizeGiven ? s.height : isLevel ? 960 : 1920;
            options.fullscreen = s.fullscreen;
            options.audio = false;
            options.screenshot = s.screenshot;
            options.screenshotAfter = s.after;
            options.title = "Valdrune art gallery";
            vd::GameHost host;
            auto opened = vd::sdl::Window::Open(options);
            if (!opened) {
                std::cerr << "valdrune: cannot open a window (" << opened.error()
                          << "). Without a display, run it offscreen: SDL_VIDEODRIVER=offscreen valdrune art gallery "
                             "--screenshot gallery.png\n";
                return 1;
            }
            if (isLevel) BuildLevelPreview();
            else if (deaths->parsed()) BuildDeathGallery();
            else BuildArtGallery();
            return (*opened)->Run(host);
        };
    }};
