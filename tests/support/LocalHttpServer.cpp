/*
 * Answers HTTP requests on the loopback address from one background thread, giving each the same
 * prepared reply, or none when it is silent. The thread takes connections one at a time: it reads
 * a request, records it, replies and closes. The record is shared with the test's thread and
 * guarded by the mutex. Waits are short polls, so each loop soon sees the stop flag that the
 * destructor sets.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace {

// Waits up to 20 ms for the socket to be readable.
bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  // A timeout and a poll error both read as false. A peer that hung up reads as true, and the recv
  // that follows then reports the end.
  return ::poll(&p, 1, 20) > 0;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Reply reply) : reply_(std::move(reply)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, so servers can run side by side; getsockname below
  // reads back which one it was.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  // The destructor does not run when a constructor throws, so the socket is closed here before
  // throwing.
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because serve uses the listener at once.
  thread_ = std::thread(&LocalHttpServer::serve, this);
}

LocalHttpServer::~LocalHttpServer() {
  // The flag must be set before the join, or the thread would loop on; the listener is closed
  // after it, when nothing polls it any more.
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

std::string LocalHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LocalHttpServer::Received> LocalHttpServer::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

void LocalHttpServer::serve() {
  while (!stopping_) {
    if (!readable(listener_)) continue;
    int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    handle(connection);
    ::close(connection);
  }
}

void LocalHttpServer::handle(int connection) {
  std::string data;
  size_t headerEnd = std::string::npos;
  size_t contentLength = 0;
  while (!stopping_) {
    // The 4 is the blank line's "\r\n\r\n": with headers ending at 100 and a content length of 10,
    // 114 bytes complete the request. Without a length header the request ends at the blank line.
    if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
    if (!readable(connection)) continue;
    char chunk[4096];
    ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
    if (got <= 0) return;
    data.append(chunk, static_cast<size_t>(got));
    // The search covers everything received so far, so an end mark split between two reads is
    // still found. Once found, this block is not entered again.
    if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
      std::istringstream head(data.substr(0, headerEnd));
      std::string line;
      Received request;
      std::getline(head, line);
      std::istringstream first(line);
      first >> request.method >> request.path;
      while (std::getline(head, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // 15 is the length of "Content-Length:"; strtoul skips the space after it.
        if (line.rfind("Content-Length:", 0) == 0) contentLength = std::strtoul(line.c_str() + 15, nullptr, 10);
        request.headers.push_back(line);
      }
      std::lock_guard<std::mutex> lock(mutex_);
      // Recorded as soon as the headers are in, so received() can show a request whose body is
      // still empty.
      received_.push_back(request);
    }
  }
  if (headerEnd == std::string::npos) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The last entry is this request, as the one thread finishes a connection before it accepts
    // another.
    received_.back().body = data.substr(headerEnd + 4, contentLength);
  }
  if (reply_.silent) {
    char byte;
    while (!stopping_) {
      // Further bytes are read and dropped, so that the client's closing can be noticed.
      if (readable(connection) && ::recv(connection, &byte, 1, 0) <= 0) return;  // client gave up
    }
    return;
  }
  // The length and "Connection: close" tell the client where the reply ends and that the
  // connection will not be reused. MSG_NOSIGNAL below keeps a client that has already left from
  // ending the test process with SIGPIPE.
  std::string answer = "HTTP/1.1 " + std::to_string(reply_.status) + " Status\r\nContent-Length: " +
                       std::to_string(reply_.body.size()) + "\r\nConnection: close\r\n\r\n" + reply_.body;
  ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
}
