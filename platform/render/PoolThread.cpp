/*
 * Runs a painting function on Qt's global pool and blocks until it ends, which keeps the
 * by-reference captures valid; on false, the function was not called.
 */
#include "platform/render/PoolThread.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace platform::render {

bool paintOnPoolThread(const std::function<void()>& paint) {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) return false;
    QSemaphore done;
    if (!pool->tryStart([&paint, &done] {
            paint();
            done.release();
        }))
        return false;
    done.acquire();
    return true;
}

}  // namespace platform::render
