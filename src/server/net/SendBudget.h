// Bounds the bytes that the server holds unsent: for each socket, for each address and for all sockets together. A
// client that reads keeps next to nothing queued, so when a bound is passed the socket that holds the most within it
// is cut, and the clients that read are left alone.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace brimlet::server {

class SendBudget {
public:
    struct Limits {
        std::size_t perSocket;
        std::size_t perAddress;
        std::size_t total;
    };

    class Account;

    explicit SendBudget(Limits limits) : _limits(limits) {}
    SendBudget(const SendBudget&) = delete;
    SendBudget& operator=(const SendBudget&) = delete;

    std::size_t Held() const { return _held; }

private:
    using Holders = std::set<std::pair<std::size_t, Account*>>;

    struct Address {
        std::size_t held = 0;
        int accounts = 0;
        Holders holders;
    };

    Limits _limits;
    std::size_t _held = 0;
    Holders _holders;
    std::unordered_map<std::string, Address> _addresses;
};

// What one socket holds. Once it is cut, it holds nothing, and the socket should forget what it had queued.
class SendBudget::Account {
public:
    Account(SendBudget& budget, const std::string& address, std::function<void()> cut);
    Account(const Account&) = delete;
    Account& operator=(const Account&) = delete;
    ~Account();

    // May cut this socket or others, before it returns.
    void Hold(std::size_t bytes);
    void Release(std::size_t bytes);

    std::size_t Held() const { return _held; }

private:
    void Cut();
    void Change(std::size_t held);

    SendBudget& _budget;
    std::unordered_map<std::string, Address>::iterator _address;
    std::function<void()> _cut;
    std::size_t _held = 0;
};

} // namespace brimlet::server
