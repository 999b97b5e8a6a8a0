-- Per branch, the toys not written off: how many, how many have a price, and the sum of their
-- prices (ten-thousandths). A missing branch counts as an empty one.
select coalesce(Branch, '') as Branch, count(ToyNum) as NumToys, count(Price) as PricedToys,
       coalesce(sum(Price), 0) as CostToys
from Toys
where coalesce(WrittenOff, 0) = 0
group by coalesce(Branch, '')
