#pragma once
// Settings the host-controlled buttons read from data/settings.json.
#include <string>

// The customer-service mail domain that follows the mailbox name the host sends ("@..." included);
// empty when the setting is missing or not text.
const std::string& CustomerServiceMailDomain();
