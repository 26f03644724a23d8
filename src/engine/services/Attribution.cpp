/*
 * Turns an ad-revenue record into one "ad_revenue" event in the shared log; true means it was
 * handed over, since EventLog::Write does not report a failed write.
 */
#include "engine/services/Attribution.h"

#include "engine/services/EventLog.h"

namespace lf {

bool Attribution::TrackAdRevenue(const AdRevenueRecord& record) {
    if (!isStarted_) return false;
    log_.Write(kServiceName, "ad_revenue",
               {{"source", record.source},
                {"revenue", record.revenue},
                {"currency", record.currency},
                {"adRevenueNetwork", record.adRevenueNetwork},
                {"adRevenueUnit", record.adRevenueUnit},
                {"adRevenuePlacement", record.adRevenuePlacement}});
    return true;
}

}  // namespace lf
