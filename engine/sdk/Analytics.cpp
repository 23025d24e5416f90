/*
 * Checks event and property calls, formats each as one line of text and appends it to a local file
 * when the service has started and the settings ask for it. The LogEvent overloads all end in the
 * one taking a span, which validates before Record decides whether to write, so a bad name throws
 * even while the service is stopped. A single State behind a mutex holds the started flag, the
 * status to answer and the running checks. DefaultInstance sets the flag and Reset clears it.
 */
#include "engine/sdk/Analytics.h"

#include <array>
#include <cctype>
#include <fstream>
#include <future>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/system/Paths.h"
#include "engine/system/Settings.h"

namespace engine {
namespace {

constexpr std::array<EnumEntry, 4> kStatusNames{{
    {"Available", static_cast<int>(AnalyticsStatus::Available)},
    {"UnavailableMissing", static_cast<int>(AnalyticsStatus::UnavailableMissing)},
    {"UnavailableDisabled", static_cast<int>(AnalyticsStatus::UnavailableDisabled)},
    {"UnavailableUpdateRequired", static_cast<int>(AnalyticsStatus::UnavailableUpdateRequired)},
}};

struct State {
    std::mutex lock;
    bool started = false;
    AnalyticsStatus checkStatus = AnalyticsStatus::Available;
    // Kept because the future from std::async waits in its destructor: dropping it at the call
    // would make the check block its caller.
    std::vector<std::future<void>> checks;
};
State& S() {
    static State s;
    return s;
}

void CheckName(std::string_view name, const char* what) {
    // The empty test comes first so that front() is never read from an empty name. The casts
    // matter too: isalpha and isalnum are undefined for negative char values.
    const bool shaped = !name.empty() && name.size() <= Analytics::kMaxNameLength &&
                        std::isalpha(static_cast<unsigned char>(name.front()));
    bool plain = true;
    for (char c : name) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    // "level_1" passes, "1level" fails on its first character and "my-event" on the hyphen.
    if (!shaped || !plain) throw std::invalid_argument(std::string("analytics: bad ") + what + " name");
}

// A value as one line of the file: quoted text with its quotes, backslashes and control bytes escaped.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            // A control byte, line breaks included, is replaced rather than escaped, so a value
            // stays on one line but that byte cannot be read back. Bytes from 0x80 up pass
            // through, which keeps UTF-8 text whole.
            out += '?';
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string ValueText(const AnalyticsParameter& p) {
    if (auto* text = std::get_if<std::string>(&p.value)) return Quoted(*text);
    if (auto* whole = std::get_if<std::int64_t>(&p.value)) return std::to_string(*whole);
    // to_string writes six decimals, so 2.5 becomes 2.500000; numbers go without quotes, which
    // tells 3 from "3".
    return std::to_string(std::get<double>(p.value));
}

// Appends one line for developers, only when the service runs and the settings ask for it.
void Record(const std::string& line) {
    State& s = S();
    std::lock_guard lock(s.lock);
    if (!s.started || !Settings::AnalyticsLog()) return;
    // Opened and closed for each line with the lock held, so lines from different threads do not
    // mix. If the file cannot be opened, the line is dropped without an exception.
    std::ofstream out(Paths::UserData() / AnalyticsApp::kEventFile, std::ios::app);
    out << line << '\n';
}

bool Started() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.started;
}

}  // namespace

std::span<const EnumEntry> EnumNames(AnalyticsStatus) { return kStatusNames; }

const char* StatusName(AnalyticsStatus status) {
    for (const EnumEntry& e : kStatusNames)
        if (e.value == static_cast<int>(status)) return e.name;
    return "Unknown";
}

void AnalyticsApp::CheckPrerequisitesAsync(std::function<void(AnalyticsStatus)> done) {
    State& s = S();
    std::lock_guard lock(s.lock);
    // Read now, so a later SetCheckStatus does not change the answer of a check already asked for.
    const AnalyticsStatus status = s.checkStatus;
    s.checks.push_back(std::async(std::launch::async, [status, done = std::move(done)] {
        if (done) done(status);
    }));
}

AnalyticsApp& AnalyticsApp::DefaultInstance() {
    static AnalyticsApp app;
    {
        State& s = S();
        std::lock_guard lock(s.lock);
        // Set on every call, not just when the static is built, so the service starts again after
        // a Reset.
        s.started = true;
    }
    return app;
}

bool AnalyticsApp::IsStarted() { return Started(); }

void AnalyticsApp::SetCheckStatus(AnalyticsStatus status) {
    State& s = S();
    std::lock_guard lock(s.lock);
    s.checkStatus = status;
}

void AnalyticsApp::WaitForChecks() {
    State& s = S();
    std::vector<std::future<void>> checks;
    {
        std::lock_guard lock(s.lock);
        // Checks asked for from here on go into the emptied list and belong to the next wait. Must
        // not be called from a check's own `done`, which would wait for itself.
        checks.swap(s.checks);
    }
    for (auto& check : checks) check.wait();  // outside the lock: a completion may start the service
}

void AnalyticsApp::Reset() {
    // Waits before taking the lock: a `done` that calls DefaultInstance needs that lock, and would
    // otherwise set the flag again after it was cleared.
    WaitForChecks();
    State& s = S();
    std::lock_guard lock(s.lock);
    s.started = false;
    s.checkStatus = AnalyticsStatus::Available;
}

void Analytics::LogEvent(std::string_view name) { LogEvent(name, std::span<const AnalyticsParameter>{}); }

void Analytics::LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) {
    const AnalyticsParameter p{std::string(parameterName), std::string(value)};
    LogEvent(name, std::span(&p, 1));
}

void Analytics::LogEvent(std::string_view name, std::string_view parameterName, const char* value) {
    // A string_view cannot be built from a null pointer, so null is logged as empty text.
    LogEvent(name, parameterName, std::string_view(value ? value : ""));
}

// Without this overload a plain int would be ambiguous between the 64-bit and the double one.
void Analytics::LogEvent(std::string_view name, std::string_view parameterName, std::int32_t value) {
    LogEvent(name, parameterName, static_cast<std::int64_t>(value));
}

void Analytics::LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value) {
    const AnalyticsParameter p{std::string(parameterName), value};
    LogEvent(name, std::span(&p, 1));
}

void Analytics::LogEvent(std::string_view name, std::string_view parameterName, double value) {
    const AnalyticsParameter p{std::string(parameterName), value};
    LogEvent(name, std::span(&p, 1));
}

void Analytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    CheckName(name, "event");
    if (parameters.size() > kMaxParameters) throw std::invalid_argument("analytics: too many parameters");
    std::string line = "event " + std::string(name);
    for (const AnalyticsParameter& p : parameters) {
        CheckName(p.name, "parameter");
        line += " " + p.name + "=" + ValueText(p);
    }
    // Reached only once every name has passed, so a refused parameter leaves no partial line. A
    // full line reads: event level_up level=3 mode="easy".
    Record(line);
}

void Analytics::SetUserProperty(std::string_view name, std::string_view property) {
    CheckName(name, "property");
    if (property.size() > 100) throw std::invalid_argument("analytics: property value too long");
    Record("property " + std::string(name) + "=" + Quoted(property));
}

}  // namespace engine
