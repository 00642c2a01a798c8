#pragma once
// One usage event (category, subcategory, name); kept in order for tests.
#include <string>
#include <vector>

namespace Glimmet {

void LogEvent(const std::string& category, const std::string& subCategory, const std::string& name);

namespace Testing {
// "category/subCategory/name" per event, oldest first.
std::vector<std::string> GetLoggedEvents();
void ClearLoggedEvents();
}  // namespace Testing

}  // namespace Glimmet
