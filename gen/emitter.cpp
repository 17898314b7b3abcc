/*
 * Instantiates the emitter primitives for EmitterHost, matching the header's extern template
 * declaration.
 */
#include "gen/emitter.h"

#include "gen/emitter_impl.h"

template struct BasicEmitter<EmitterHost>;
