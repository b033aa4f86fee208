// An empty tag that picks an overload by record type.
#pragma once

template <class T>
struct DummyIdentity {};
