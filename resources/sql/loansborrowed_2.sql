-- The loans borrowed from day ?1 up to, not including, day ?2 (ISO dates) and still out.
select ToyLoan.ToyNum, Toys.UserToyNum, Toys.Name as ToyName, ToyLoan.Borrowed, ToyLoan.DueBack,
       ToyLoan.MemNum, Members.Name as MemberName, Toys.HireCharge, Toys.Oid as Oid, Toys.Branch,
       Toys.HireChargeCur, Members.MemNum is not null as MemberFound
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
left outer join Members on Members.MemNum = ToyLoan.MemNum
where ToyLoan.Borrowed >= ?1 and ToyLoan.Borrowed < ?2
order by ToyLoan.Borrowed, ToyLoan.MemNum, ToyLoan.ToyNum
