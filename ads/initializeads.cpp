/*
 * Starts the advertising SDK with the configured application identifier, even an empty one.
 */
#include "ads/initializeads.h"

#include "ads/AdSettings.h"
#include "cabin/services/AdSdk.h"
#include "cabin/services/Services.h"

void initializeads::Start() { cabin::Services::adSdk().Initialize(AdSettings::Get().applicationId); }
