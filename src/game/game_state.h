// The variables the headless driver reads and checks, by name.
#pragma once
#include <string>
#include <vector>

class Form1;

const std::vector<std::string>& StateVariableNames();
// The value of one variable as text; false when the name is unknown.
bool StateValue(const Form1& f, const std::string& name, std::string* value);
std::string StateJson(const Form1& f);
