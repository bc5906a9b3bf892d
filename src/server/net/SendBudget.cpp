/*
 * Keeps every account that holds bytes in two sets sorted by amount, its address's and the
 * budget's, so the last element is the one to cut.
 */
#include "server/net/SendBudget.h"

namespace brimlet::server {

SendBudget::Account::Account(SendBudget& budget, const std::string& address, std::function<void()> cut)
    : _budget(budget), _address(budget._addresses.try_emplace(address).first), _cut(std::move(cut))
{
    ++_address->second.accounts;
}

SendBudget::Account::~Account()
{
    Change(0);
    if (--_address->second.accounts == 0)
        _budget._addresses.erase(_address);
}

void SendBudget::Account::Hold(std::size_t bytes)
{
    Change(_held + bytes);
    if (_held > _budget._limits.perSocket)
        return Cut();

    const Address& address = _address->second;
    // A cut account leaves both sets with all its bytes, so each round meets the next largest.
    while (address.held > _budget._limits.perAddress)
        address.holders.rbegin()->second->Cut();
    while (_budget._held > _budget._limits.total)
        _budget._holders.rbegin()->second->Cut();
}

void SendBudget::Account::Release(std::size_t bytes)
{
    Change(_held - std::min(bytes, _held));
}

void SendBudget::Account::Cut()
{
    Change(0);
    _cut();
}

void SendBudget::Account::Change(std::size_t held)
{
    Address& address = _address->second;
    // The amount is part of the key, so the entry must go before _held changes.
    if (_held > 0) {
        address.holders.erase({_held, this});
        _budget._holders.erase({_held, this});
    }
    // Going from 10 to 4 the unsigned difference wraps, and the sum still falls by 6.
    address.held += held - _held;
    _budget._held += held - _held;
    _held = held;
    if (_held > 0) {
        address.holders.emplace(_held, this);
        _budget._holders.emplace(_held, this);
    }
}

} // namespace brimlet::server
