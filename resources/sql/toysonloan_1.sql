-- The loans of the toys of branch ?1 (for Base also the toys with no branch), the soonest due
-- first.
select ToyLoan.ToyNum, Toys.UserToyNum, Toys.Name as ToyName, ToyLoan.Borrowed, ToyLoan.DueBack,
       ToyLoan.MemNum, Members.Name as MemberName, Toys.HireCharge, Toys.Oid as Oid, Toys.Branch,
       Toys.HireChargeCur, Members.MemNum is not null as MemberFound,
       (select count(*) from ToyLoan
        left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
        where coalesce(nullif(Toys.Branch, ''), 'Base') = ?1) as Found
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
left outer join Members on Members.MemNum = ToyLoan.MemNum
where coalesce(nullif(Toys.Branch, ''), 'Base') = ?1
order by ToyLoan.DueBack, ToyLoan.ToyNum
