#pragma once
#include <string>

namespace lf {

class EventLog;

// One ad's revenue as the attribution service takes it.
struct AdRevenueRecord {
    std::string source;  // which ad-mediation service earned it
    double revenue = 0;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
};

// The attribution service: ad-revenue records, tracked. Without the studio's
// app token it is not started and tracks nothing. Main thread.
class Attribution {
public:
    explicit Attribution(EventLog& log) : log_(log) {}

    void Configure(const std::string& appToken) { isStarted_ = !appToken.empty(); }
    bool isStarted() const { return isStarted_; }
    // False when not tracked.
    bool TrackAdRevenue(const AdRevenueRecord& record);

    // The service's own name for this build's ad-mediation service.
    static constexpr const char* kAdRevenueSourceMediation = "local_mediation";
    static constexpr const char* kServiceName = "attribution";

private:
    EventLog& log_;
    bool isStarted_ = false;
};

}  // namespace lf
