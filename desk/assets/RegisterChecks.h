#pragma once
// What a save checks against the register itself, inside its transaction, instead of trusting what the window
// read earlier: the maintenance window or another running copy of the program may have deleted the asset or its
// class, or given a vehicle the number the window shows, since then.

#include <cstdint>

namespace tally::desk::assets {

// Whether tblDeprClass holds the class.
bool classInRegister(std::int32_t classId);

// The number a vehicle is stored under. The number shown was handed out as the highest one plus one when the class
// was picked, without reserving it: where another asset of the company holds it by now (or a deleted vehicle's use
// rows are filed under it), the vehicle takes the next number free. An asset stored under the number shown keeps it.
// `assetNumber` is 0 for a new asset; a number of 0 or less (no vehicle) stays as it is.
std::int32_t vehicleNumberToStore(std::int32_t companyId, std::int32_t assetNumber, std::int32_t shown,
                                  std::int16_t year);

}  // namespace tally::desk::assets
