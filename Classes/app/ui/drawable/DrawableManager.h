// Recycles drawables while lists build their items, so that scrolling does not fill a list's context with pictures.
#pragma once

#include "app/ui/drawable/RefObject.h"

#include <map>
#include <string_view>

class DrawableManager {
public:
    /// One pool, which holds drawables of one class.
    enum class DrawableID { Image };

    static DrawableManager* getInstance();

    /// A list calls these just before and just after it asks its adapter for a view.
    void active();
    void deactive();

    template <class T>
    T* getDrawable(GameContext* context, DrawableID id, std::string_view path) {
        if (RefObject* recycled = m_containers[id].getRefObject(context, path))
            return static_cast<T*>(recycled);
        T* drawable = getDrawable<T>(context, id);
        drawable->setImage(path);
        return drawable;
    }

    /// Always a new drawable, which can be recycled once it has a picture.
    template <class T>
    T* getDrawable(GameContext* context, DrawableID id) {
        T* drawable = new T(context);
        drawable->setContainer(&m_containers[id]);
        return drawable;
    }

private:
    std::map<DrawableID, RefContainer> m_containers{{DrawableID::Image, {}}};
};
