#pragma once

namespace engine {

// Slack for times summed from float frame steps, so that timed work (actions, scheduled
// callbacks) ends on the frame its end time is reached.
constexpr double kTimeTolerance = 1e-6;

}  // namespace engine
