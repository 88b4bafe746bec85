#pragma once
// How many CPUs this process may run on, which is how many threads a band
// pool is worth.

#include <string>

// The CPUs this process may run on: its affinity mask, lowered to what a CPU
// quota of its control group allows where one is set.
int UsableCpus();

// The CPUs a control group's quota allows, from the texts of cpu.max ("max" or
// a number, then the period) or of cpu.cfs_quota_us and cpu.cfs_period_us
// ("-1" for none); 0 when there is no limit.
int CpusOfQuota(const std::string& quota, const std::string& period);
