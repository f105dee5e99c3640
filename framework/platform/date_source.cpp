/*
 * Passes local time and UTC seconds on from its clock, without changing either.
 */
#include "framework/platform/date_source.h"

#include "engine/core/clock.h"

namespace WQ {

engine::DateTime ClockDateSource::LocalNow() const { return m_clock.LocalNow(); }

double ClockDateSource::UtcSecondsNow() const { return m_clock.UtcEpochSeconds(); }

} // namespace WQ
