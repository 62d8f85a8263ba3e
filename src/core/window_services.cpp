/*
 * Holds the single program-wide record through which windows offer services.
 */
#include "core/window_services.h"

WindowServicesRecord WindowServices;
