// Command-line options of the ad and analytics services, for testers and
// operators: how the simulated ad networks behave and which identifiers the
// services start with (--ads, --ads-settings), and where the remote
// configuration comes from and when it answers (--remote-config,
// --remote-config-delay). Bad values stop the program with a message naming them.
#include <cmath>
#include <string>

#include "app/AppCommand.h"
#include "platform/AdSettings.h"
#include "platform/Analytics.h"

namespace {
// The callbacks run during parsing, after this hook has returned, so the context they hold by
// reference must outlive the parse.
AppGlobalOptions adsOptions{[](CLI::App& app, AppContext& context) {
    // Each --ads takes one value but may be repeated, and every value is kept.
    app.add_option_function<std::vector<std::string>>(
           "--ads",
           [&context](const std::vector<std::string>& texts) {
               // Texts are applied in the order given, and the first bad one stops the parse. A
               // text is recorded in the context only once it has been accepted.
               for (const std::string& text : texts) {
                   if (vd::Status s = vd::AdSettings::ApplyText(text); !s)
                       throw CLI::ValidationError("--ads", s.error());
                   context.extra.push_back("ads=" + text);
               }
           },
           "ad settings as key=value,... : fill, latency, load_failures, display_fail_rate, display_failures, "
           "reward, duration, close=auto|manual (each optionally prefixed max./topon. and rewarded./interstitial./"
           "banner.), and the identifiers max.sdk_key, max.*_unit, topon.app_id, topon.app_key, topon.*_placement, "
           "analytics.game_key, analytics.secret_key")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option_function<std::string>(
        "--ads-settings",
        [](const std::string& path) {
            if (vd::Status s = vd::AdSettings::UseFile(path); !s)
                throw CLI::ValidationError("--ads-settings", s.error());
        },
        "ads settings file to read instead of ads.json in the data directory");
    app.add_option_function<std::string>(
        "--remote-config", [](const std::string& path) { vd::Analytics::SetRemoteConfigPath(path); },
        "remote configuration file (a JSON object of key/value strings; default remote_config.json in the data "
        "directory), watched for changes");
    app.add_option_function<std::string>(
        "--remote-config-delay",
        [](const std::string& text) {
            if (text == "never") {
                // A negative delay stands for "never". Typed negative numbers are refused below,
                // so only the word can select it.
                vd::Analytics::SetRemoteConfigDelay(-1);
                return;
            }
            try {
                size_t used = 0;
                // stod stops at the first character it cannot use, and the length check catches
                // the rest: "5s" yields 5 with one of two characters used, so it is refused.
                const double seconds = std::stod(text, &used);
                // stod also reads "inf" and "nan", hence the finite test. Both ends of the range
                // are allowed: 0 and 86400 pass, 86401 does not.
                if (used != text.size() || !std::isfinite(seconds) || seconds < 0 || seconds > 86400)
                    throw std::invalid_argument(text);
                vd::Analytics::SetRemoteConfigDelay(seconds);
            } catch (const std::exception&) {
                // Text without a number, a value too large for a double and the range failure
                // above all end here, so the user sees one message.
                throw CLI::ValidationError("--remote-config-delay",
                                           "'" + text + "' is not a number of seconds (0 to 86400) or 'never'");
            }
        },
        "seconds until the remote configuration first answers, or 'never' (offline)");
}};
}  // namespace
