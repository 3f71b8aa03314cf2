#pragma once
// The host-controlled buttons' call to the publisher host: logged by name like every bridge call.
#include <string>
#include <vector>

void CallPublisherHost(const std::string& method, const std::vector<std::string>& args = {});
