// The base of everything that is shared by counting references. Hold one with RefPtr.
#pragma once

namespace engine {

// An object starts with one reference, its creator's, so it may also be a static, a member or be deleted
// directly. Counting is not atomic: an object belongs to one thread at a time.
class Object {
public:
    Object() = default;
    Object(const Object&) {} // A copy starts a life of its own.
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain() const { ++m_referenceCount; }
    void release() const;
    int getReferenceCount() const { return m_referenceCount; }

    // Gives up one reference at the end of the frame. Frame thread only.
    void autorelease() const;
    void keepUntilFrameEnd() const;

    virtual void update(float dt);

    // Carries out the pending autoreleases; the director does so once a frame.
    static void drainAutoreleasePool();

private:
    mutable int m_referenceCount = 1;
    mutable int m_pendingReleases = 0;
};

} // namespace engine
