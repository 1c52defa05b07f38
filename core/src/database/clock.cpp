#include "database/clock.h"

#include <cstdio>
#include <ctime>

namespace kestrova::database {
namespace {

std::tm utc_fields(Instant t, long long& nanos) {
    auto since = t.time_since_epoch().count();
    long long secs = since / 1'000'000'000;
    nanos = since % 1'000'000'000;
    if (nanos < 0) {
        nanos += 1'000'000'000;
        secs -= 1;
    }
    std::time_t tt = static_cast<std::time_t>(secs);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    return tm;
}

}  // namespace

std::string now_rfc3339(Instant t) {
    long long n = 0;
    std::tm tm = utc_fields(t, n);
    char buf[64];
    int len = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                            tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    std::string out(buf, static_cast<size_t>(len));
    if (n != 0) {
        if (n % 1'000'000 == 0) len = std::snprintf(buf, sizeof buf, ".%03lld", n / 1'000'000);
        else if (n % 1'000 == 0) len = std::snprintf(buf, sizeof buf, ".%06lld", n / 1'000);
        else len = std::snprintf(buf, sizeof buf, ".%09lld", n);
        out.append(buf, static_cast<size_t>(len));
    }
    return out + "+00:00";
}

std::string file_stamp(Instant t) {
    long long n = 0;
    std::tm tm = utc_fields(t, n);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace kestrova::database
