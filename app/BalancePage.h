#pragma once

#include <ostream>
#include <string>
#include <vector>

// Writes the balance page of playtest cohorts: each folder one arm, named after the folder,
// read from every analytics.jsonl under it. Answers the exit code; problems go to `err`.
int WriteBalanceReport(const std::string& output, const std::vector<std::string>& cohorts, std::ostream& err);
