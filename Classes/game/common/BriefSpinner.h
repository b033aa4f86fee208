// A spinner that goes by itself after a second, for requests that are not always answered.
#pragma once

void showBriefSpinner();
void hideBriefSpinner();
